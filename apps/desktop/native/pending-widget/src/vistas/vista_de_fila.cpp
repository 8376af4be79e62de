#include "vistas/vista_de_fila.h"

#include <vector>

#include "tiempo/etiqueta_de_tiempo.h"
#include "vistas/colores.h"
#include "vistas/enlace_opcional.h"
#include "vistas/enlaces.h"

using namespace platform::views;

namespace {

View textos(const Elemento& elemento) {
    std::vector<View> lineas{Text(elemento.title)
                                 .font(Font::system(13, FontWeight::medium))
                                 .foregroundStyle(HierarchicalLevel::primary)
                                 .lineLimit(1)};
    if (const auto segunda = segundaLinea(elemento)) {
        lineas.push_back(
            Text(*segunda).font(Font::system(11)).foregroundStyle(HierarchicalLevel::secondary).lineLimit(1));
    }
    return VStack(HorizontalAlignment::leading, 1, std::move(lineas));
}

// The label keeps its width: the title gives way first.
View etiqueta(const EtiquetaDeTiempo& rotulo) {
    return Text(rotulo.texto)
        .font(Font::system(11, FontWeight::medium))
        .monospacedDigit()
        .foregroundStyle(estiloDeUrgencia(rotulo.urgencia))
        .lineLimit(1)
        .layoutPriority(1);
}

}  // namespace

std::optional<std::string> segundaLinea(const Elemento& elemento) {
    if (elemento.family) return elemento.supportText;
    return elemento.reason ? elemento.reason : elemento.context;
}

View VistaDeFila::body() const {
    std::vector<View> partes{textos(elemento), Spacer(6)};
    if (const auto rotulo = etiquetaDeTiempo(elemento, ahora)) partes.push_back(etiqueta(*rotulo));
    const View fila = HStack(VerticalAlignment::firstTextBaseline, 8, std::move(partes));
    return EnlaceOpcional{enlaceAlElemento(esquema, elemento.href)}.body(fila);
}
