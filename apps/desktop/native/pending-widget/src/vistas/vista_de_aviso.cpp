#include "vistas/vista_de_aviso.h"

#include <limits>
#include <vector>

using namespace platform::views;

View VistaDeAviso::body() const {
    constexpr double infinito = std::numeric_limits<double>::infinity();
    std::vector<View> lineas{Text(titulo)
                                 .font(Font::system(14, FontWeight::medium))
                                 .foregroundStyle(HierarchicalLevel::primary)
                                 .lineLimit(std::nullopt)
                                 .fixedSize(false, true)};
    if (detalle) {
        lineas.push_back(Text(*detalle)
                             .font(Font::system(12))
                             .foregroundStyle(HierarchicalLevel::secondary)
                             .lineLimit(std::nullopt)
                             .fixedSize(false, true));
    }
    return VStack(HorizontalAlignment::leading, 3, std::move(lineas))
        .frame({infinito, infinito, Alignment::topLeading});
}
