#include "tiempo/componentes_de_dia.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

std::optional<std::int64_t> enteroDecimal(std::string_view pieza) {
    if (pieza.starts_with('+')) pieza.remove_prefix(1);
    const bool soloCifras =
        !pieza.empty() && std::all_of(pieza.begin(), pieza.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!soloCifras) return std::nullopt;
    std::int64_t valor = 0;
    const auto [fin, error] = std::from_chars(pieza.data(), pieza.data() + pieza.size(), valor);
    if (error != std::errc{} || fin != pieza.data() + pieza.size()) return std::nullopt;
    return valor;
}

}  // namespace

std::optional<ComponentesDeDia> componentesDeDia(std::string_view texto) {
    std::vector<std::int64_t> enteros;
    while (!texto.empty()) {
        const auto guion = texto.find('-');
        const auto pieza = texto.substr(0, guion);
        if (const auto valor = enteroDecimal(pieza)) enteros.push_back(*valor);
        texto.remove_prefix(guion == std::string_view::npos ? texto.size() : guion + 1);
    }
    if (enteros.size() != 3) return std::nullopt;
    return ComponentesDeDia{enteros[0], enteros[1], enteros[2]};
}
