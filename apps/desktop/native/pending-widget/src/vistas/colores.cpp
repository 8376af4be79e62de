#include "vistas/colores.h"

#include <string>

namespace {

namespace appkit = platform::appkit;

struct Componentes {
    double rojo, verde, azul;
};

bool esOscura(const appkit::NSAppearance& apariencia) {
    return apariencia.bestMatchFromAppearancesWithNames(
               {appkit::NSAppearanceNameAqua, appkit::NSAppearanceNameDarkAqua}) ==
           std::string(appkit::NSAppearanceNameDarkAqua);
}

// The dark variant when the appearance is closest to the standard dark one; the light one otherwise, also
// for an appearance close to neither.
appkit::NSColor colorDinamico(std::string nombre, Componentes claro, Componentes oscuro) {
    return appkit::NSColor::colorWithName(std::move(nombre), [claro, oscuro](const appkit::NSAppearance& apariencia) {
        const Componentes& c = esOscura(apariencia) ? oscuro : claro;
        return appkit::NSColor::colorWithSRGBRed(c.rojo, c.verde, c.azul, 1.0);
    });
}

}  // namespace

const appkit::NSColor& acento() {
    static const appkit::NSColor color = colorDinamico("acento", {0.0, 0.4, 0.8}, {0.1, 0.55, 1.0});
    return color;
}

const appkit::NSColor& vencido() {
    static const appkit::NSColor color = colorDinamico("vencido", {0.52, 0.08, 0.08}, {0.98, 0.78, 0.78});
    return color;
}

platform::views::ForegroundStyle estiloDeUrgencia(Urgencia urgencia) {
    switch (urgencia) {
        case Urgencia::vencido:
            return vencido();
        case Urgencia::inminente:
            return acento();
        case Urgencia::normal:
            break;
    }
    return platform::views::HierarchicalLevel::secondary;
}
