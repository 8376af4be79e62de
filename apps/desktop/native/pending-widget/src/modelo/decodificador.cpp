#include "modelo/decodificador.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

#include "modelo/lectura_json.h"

// Keys in the order of the snapshot's format, so that the first fault found is the first in that order.

void leer(nlohmann::json& valor, Veredicto& destino) {
    exigirObjeto(valor);
    campo(valor, "knows", destino.knows);
    campo(valor, "overdue", destino.overdue);
    campo(valor, "unread", destino.unread);
    campo(valor, "meetingsLeft", destino.meetingsLeft);
    campo(valor, "meetingAt", destino.meetingAt);
    campo(valor, "meetingEndAt", destino.meetingEndAt);
    campo(valor, "meetingTitle", destino.meetingTitle);
    campo(valor, "pending", destino.pending);
}

void leer(nlohmann::json& valor, Elemento& destino) {
    exigirObjeto(valor);
    campo(valor, "id", destino.id);
    campo(valor, "title", destino.title);
    campo(valor, "family", destino.family);
    campo(valor, "statusLabel", destino.statusLabel);
    campo(valor, "reason", destino.reason);
    campo(valor, "context", destino.context);
    campo(valor, "supportText", destino.supportText);
    campo(valor, "referenceAt", destino.referenceAt);
    campo(valor, "referenceDay", destino.referenceDay);
    campo(valor, "dateOnly", destino.dateOnly);
    campo(valor, "utcOffsetMinutes", destino.utcOffsetMinutes);
    campo(valor, "clock", destino.clock);
    campo(valor, "endAt", destino.endAt);
    campo(valor, "group", destino.group);
    campo(valor, "href", destino.href);
}

namespace {

// "more" with the items that were not kept added.
std::int64_t masLosDescartados(const std::optional<std::int64_t>& mas, std::size_t descartados) {
    std::int64_t suma = 0;
    if (__builtin_add_overflow(mas.value_or(0), descartados, &suma)) return std::numeric_limits<std::int64_t>::max();
    return suma;
}

Carga leerCarga(nlohmann::json& documento, std::size_t elementosQueGuardar) {
    exigirObjeto(documento);
    Carga carga;
    campo(documento, "schemaVersion", carga.schemaVersion);
    campo(documento, "generatedAt", carga.generatedAt);
    campo(documento, "expiresAt", carga.expiresAt);
    campo(documento, "urlScheme", carga.urlScheme);
    campo(documento, "state", carga.state);
    campo(documento, "verdict", carga.verdict);
    const std::size_t descartados =
        leerPrimeros(valorObligatorio(documento, "items"), elementosQueGuardar, carga.items);
    campo(documento, "more", carga.more);
    if (descartados > 0) carga.more = masLosDescartados(carga.more, descartados);
    return carga;
}

}  // namespace

CargaDecodificada Decodificador::decodificar(std::string_view datos) const {
    auto documento = nlohmann::json::parse(datos, nullptr, /*allow_exceptions=*/false);
    if (documento.is_discarded()) return FalloDeDecodificacion{"El archivo no es un documento JSON"};
    try {
        return leerCarga(documento, elementosQueGuardar_);
    } catch (const ValorRechazado& rechazo) {
        return FalloDeDecodificacion{rechazo.what()};
    }
}

Decodificador decodificador() {
    return {};
}
