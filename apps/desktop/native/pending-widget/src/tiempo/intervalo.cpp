#include "tiempo/intervalo.h"

#include <cstdint>
#include <limits>

std::chrono::microseconds intervalo(Instante desde, Instante hasta) {
    const std::int64_t inicio = desde.time_since_epoch().count();
    const std::int64_t fin = hasta.time_since_epoch().count();
    std::int64_t diferencia = 0;
    if (__builtin_sub_overflow(fin, inicio, &diferencia)) {
        diferencia = fin > inicio ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return std::chrono::microseconds(diferencia);
}

double segundosEntre(Instante desde, Instante hasta) {
    return std::chrono::duration<double>(intervalo(desde, hasta)).count();
}
