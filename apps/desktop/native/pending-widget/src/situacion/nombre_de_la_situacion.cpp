#include "situacion/nombre_de_la_situacion.h"

#include <array>
#include <variant>

namespace {

// In the order of the variant's cases.
constexpr std::array<const char*, std::variant_size_v<Situacion>> kNombres{"caducado", "listo", "sinContenedor",
                                                                           "sinDatos", "sinSesion"};

}  // namespace

std::string nombreDeLaSituacion(const Situacion& situacion) {
    return kNombres.at(situacion.index());
}
