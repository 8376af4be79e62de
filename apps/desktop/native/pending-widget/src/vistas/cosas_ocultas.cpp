#include "vistas/cosas_ocultas.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr const char* kVariasCosasMas = "Y %lld cosas más";

}  // namespace

std::int64_t cosasOcultas(const Carga& carga, std::size_t visibles) {
    const auto fuera = static_cast<std::int64_t>(carga.items.size() - std::min(visibles, carga.items.size()));
    const std::int64_t mas = carga.more.value_or(0);
    constexpr auto maximo = std::numeric_limits<std::int64_t>::max();
    return mas > maximo - fuera ? maximo : fuera + mas;
}

std::string textoDeCosasOcultas(std::int64_t ocultas) {
    if (ocultas == 1) return "Y una cosa más";
    char texto[64];
    std::snprintf(texto, sizeof texto, kVariasCosasMas, static_cast<long long>(ocultas));
    return texto;
}
