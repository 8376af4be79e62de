#include "situacion/interpretar.h"

#include <utility>

#include "modelo/decodificador.h"
#include "situacion/lo_que_se_ve.h"

InstantaneaLeida leerInstantanea(std::string_view datos) {
    auto decodificada = Decodificador(kFilasComoMucho).decodificar(datos);
    auto* carga = std::get_if<Carga>(&decodificada);
    if (carga == nullptr || carga->schemaVersion != 1) return SinDatos{};
    if (carga->state != "ready") return SinSesion{};
    return loQueSeVe(std::move(*carga));
}

Situacion situacionDe(const InstantaneaLeida& leida, Instante ahora) {
    if (std::holds_alternative<SinDatos>(leida)) return SinDatos{};
    if (std::holds_alternative<SinSesion>(leida)) return SinSesion{};
    const auto& carga = std::get<Carga>(leida);
    if (ahora >= carga.expiresAt) return Caducado{carga.generatedAt};
    if (!carga.verdict) return SinDatos{};
    return Listo{carga};
}

Situacion interpretar(std::string_view datos, Instante ahora) {
    return situacionDe(leerInstantanea(datos), ahora);
}
