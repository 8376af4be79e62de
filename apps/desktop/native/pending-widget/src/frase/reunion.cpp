#include "frase/reunion.h"

#include <chrono>

#include "frase/conoce.h"
#include "tiempo/intervalo.h"

namespace {

// Whole minutes to a start `falta` ahead: 0 under one minute, then rounded up (60 s give 1, 61 s give 2).
std::int64_t minutosHasta(std::chrono::microseconds falta) {
    constexpr std::chrono::microseconds minuto = std::chrono::minutes(1);
    if (falta < minuto) return 0;
    return falta / minuto + (falta % minuto != std::chrono::microseconds::zero() ? 1 : 0);
}

}  // namespace

Reunion reunionDe(const Veredicto& veredicto, Instante ahora) {
    if (!conoce(veredicto, "meeting") || !veredicto.meetingAt) return {};
    const Instante inicio = *veredicto.meetingAt;
    if (inicio > ahora) return {Reunion::Estado::proxima, minutosHasta(intervalo(ahora, inicio))};
    const auto& fin = veredicto.meetingEndAt;
    if (fin && *fin > inicio && ahora < *fin) return {Reunion::Estado::enCurso};
    return {};
}
