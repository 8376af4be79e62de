#include "tiempo/distancia_pasada.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

struct Unidad {
    double segundos;
    double tope;  // the largest count written in this unit
    const char* nombre;
};

constexpr std::array<Unidad, 4> unidades{{
    {60, 59, " min"},
    {3600, 23, " h"},
    {86400, 6, " d"},
    {604800, 4, " sem."},
}};

constexpr double segundosDeUnMes = 2592000;

// A whole number held in a double, written in full whatever its size.
std::string entero(double cantidad) {
    char texto[400];
    const auto fin = std::to_chars(texto, texto + sizeof texto, cantidad, std::chars_format::fixed, 0).ptr;
    return std::string(texto, fin);
}

std::string cantidadConUnidad(double segundos) {
    for (const auto& unidad : unidades) {
        const double cantidad = std::round(segundos / unidad.segundos);
        if (cantidad <= unidad.tope) return entero(cantidad) + unidad.nombre;
    }
    return entero(std::max(1.0, std::round(segundos / segundosDeUnMes))) + " m";
}

}  // namespace

std::string distanciaPasada(double segundos) {
    const double distancia = std::fabs(segundos);
    if (!(distancia >= 60)) return "ahora";
    return "hace " + cantidadConUnidad(distancia);
}
