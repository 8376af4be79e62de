#include "vistas/vista_de_la_frase.h"

#include <vector>

#include "vistas/texto_del_titular.h"

using namespace platform::views;

View VistaDeLaFrase::body() const {
    std::vector<View> lineas{Text(textoDelTitular(frase))
                                 .font(Font::system(compacta ? 13 : 15, FontWeight::medium))
                                 .foregroundStyle(HierarchicalLevel::primary)
                                 .lineLimit(compacta ? 3 : 2)
                                 .fixedSize(false, true)};
    if (frase.detalle && !compacta) {
        lineas.push_back(Text(*frase.detalle)
                             .font(Font::system(12))
                             .foregroundStyle(HierarchicalLevel::secondary)
                             .lineLimit(2)
                             .fixedSize(false, true));
    }
    return VStack(HorizontalAlignment::leading, 2, std::move(lineas));
}
