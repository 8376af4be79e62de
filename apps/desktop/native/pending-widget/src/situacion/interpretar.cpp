#include "situacion/interpretar.h"

#include <utility>

#include "modelo/decodificador.h"

Situacion interpretar(std::string_view datos, Instante ahora) {
    auto decodificada = decodificador().decodificar(datos);
    auto* carga = std::get_if<Carga>(&decodificada);
    if (carga == nullptr || carga->schemaVersion != 1) return SinDatos{};
    if (carga->state != "ready") return SinSesion{};
    if (ahora >= carga->expiresAt) return Caducado{carga->generatedAt};
    if (!carga->verdict) return SinDatos{};
    return Listo{std::move(*carga)};
}
