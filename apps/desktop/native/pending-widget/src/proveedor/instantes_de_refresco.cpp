#include "proveedor/instantes_de_refresco.h"

#include <algorithm>
#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kInstantesAntesDeLosPasos = 39;

// The first stepped instant and the step: by the minute, one second past each whole minute before a
// meeting that starts within the hour; otherwise every ten minutes.
std::pair<Instante, Instante::duration> pasos(const std::optional<Instante>& reunion, Instante ahora) {
    if (reunion && *reunion > ahora && *reunion - ahora <= 1h) {
        return {ahora + (*reunion - ahora) % 1min + 1s, 1min};
    }
    return {ahora + 10min, 10min};
}

}  // namespace

std::vector<Instante> instantesDeRefresco(const Situacion& situacion, Instante ahora) {
    const auto* listo = std::get_if<Listo>(&situacion);
    if (listo == nullptr) return {ahora, ahora + 15min};

    const Instante caducidad = listo->carga.expiresAt;
    const auto& veredicto = listo->carga.verdict;
    const auto inicio = veredicto ? veredicto->meetingAt : std::nullopt;
    const auto fin = veredicto ? veredicto->meetingEndAt : std::nullopt;

    std::vector<Instante> instantes{ahora};
    const auto [primero, paso] = pasos(inicio, ahora);
    for (Instante c = primero; c < caducidad && instantes.size() <= kInstantesAntesDeLosPasos; c += paso) {
        instantes.push_back(c);
    }
    for (const auto& limite : {inicio, fin}) {
        if (limite && *limite > ahora && *limite < caducidad) instantes.push_back(*limite + 1s);
    }
    instantes.push_back(caducidad);

    std::sort(instantes.begin(), instantes.end());
    instantes.erase(std::unique(instantes.begin(), instantes.end()), instantes.end());
    return instantes;
}
