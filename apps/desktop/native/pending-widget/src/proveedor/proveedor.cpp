#include "proveedor/proveedor.h"

#include <platform/foundation.h>

#include <chrono>

#include "proveedor/instantes_de_refresco.h"
#include "situacion/leer_situacion.h"

namespace {

// The current time, read once per request: every entry of an answer is dated from the same reading.
Instante instanteActual() {
    return std::chrono::floor<Instante::duration>(platform::foundation::currentDate());
}

}  // namespace

EntradaDelWidget Proveedor::placeholder(const Contexto&) const {
    return {instanteActual(), SinDatos{}};
}

void Proveedor::getSnapshot(const Contexto&, const std::function<void(EntradaDelWidget)>& completion) const {
    const Instante ahora = instanteActual();
    completion({ahora, leerSituacion(ahora)});
}

void Proveedor::getTimeline(const Contexto&, const std::function<void(Linea)>& completion) const {
    const Instante ahora = instanteActual();
    LectorDeSituaciones lector;
    const Situacion situacion = lector.situacionEn(ahora);
    Linea linea{.policy = platform::widgetkit::TimelineReloadPolicy::atEnd};
    for (const Instante instante : instantesDeRefresco(situacion, ahora)) {
        linea.entries.push_back({instante, lector.situacionEn(instante)});
    }
    // The host draws nothing from an empty timeline and would never ask again.
    if (linea.entries.empty()) linea.entries.push_back({ahora, situacion});
    completion(std::move(linea));
}
