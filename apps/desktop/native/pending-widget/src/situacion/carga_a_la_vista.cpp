#include "situacion/carga_a_la_vista.h"

#include <cstdint>
#include <limits>

Carga cargaALaVista(Carga carga) {
    if (carga.items.size() <= kFilasComoMucho) return carga;
    const auto fuera = static_cast<std::int64_t>(carga.items.size() - kFilasComoMucho);
    carga.items.erase(carga.items.begin() + kFilasComoMucho, carga.items.end());
    carga.items.shrink_to_fit();
    std::int64_t mas = 0;
    if (__builtin_add_overflow(carga.more.value_or(0), fuera, &mas)) mas = std::numeric_limits<std::int64_t>::max();
    carga.more = mas;
    return carga;
}
