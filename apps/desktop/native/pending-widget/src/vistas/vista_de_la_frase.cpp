#include "vistas/vista_de_la_frase.h"

#include "vistas/texto_del_titular.h"

using namespace platform::views;

namespace {

View sentencia(const Frase& frase, bool compacta) {
    return Text(textoDelTitular(frase))
        .font(Font::system(compacta ? 13 : 15, FontWeight::medium))
        .foregroundStyle(HierarchicalLevel::primary)
        .lineLimit(compacta ? 3 : 2);
}

}  // namespace

View VistaDeLaFrase::body() const {
    View titular = sentencia(frase, compacta);
    if (!masCortas.empty()) {
        std::vector<View> alternativas{titular};
        for (const Frase& corta : masCortas) alternativas.push_back(sentencia(corta, compacta));
        titular = ViewThatFits(Axes::horizontal, std::move(alternativas));
    }
    std::vector<View> lineas{titular.fixedSize(false, true)};
    if (frase.detalle && !compacta) {
        lineas.push_back(Text(*frase.detalle)
                             .font(Font::system(12))
                             .foregroundStyle(HierarchicalLevel::secondary)
                             .lineLimit(2)
                             .fixedSize(false, true));
    }
    return VStack(HorizontalAlignment::leading, 2, std::move(lineas));
}
