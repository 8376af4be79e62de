#include "vistas/enlace_opcional.h"

#include <utility>

platform::views::View EnlaceOpcional::body(platform::views::View contenido) const {
    if (!destino) return contenido;
    return platform::views::Link(*destino, std::move(contenido));
}
