#include "vistas/vista_del_widget.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "frase/frase_del_titular.h"
#include "vistas/avisos.h"
#include "vistas/cosas_ocultas.h"
#include "vistas/enlaces.h"
#include "vistas/vista_de_fila.h"
#include "vistas/vista_de_la_frase.h"

using namespace platform::views;
using platform::widgetkit::WidgetFamily;

namespace {

std::size_t filasQueCaben(WidgetFamily familia) {
    switch (familia) {
        case WidgetFamily::systemSmall:
            return 1;
        case WidgetFamily::systemMedium:
            return 3;
        default:
            return 7;
    }
}

View filas(const Carga& carga, std::size_t visibles, Instante ahora, const std::string& esquema, double espacio) {
    std::vector<View> vistas;
    for (std::size_t i = 0; i < visibles; ++i) vistas.push_back(VistaDeFila{carga.items[i], ahora, esquema}.body());
    return VStack(HorizontalAlignment::leading, espacio, std::move(vistas));
}

}  // namespace

View VistaDelWidget::lista(const Carga& carga) const {
    const bool pequeno = familia == WidgetFamily::systemSmall;
    const std::size_t visibles = std::min(filasQueCaben(familia), carga.items.size());
    const std::int64_t ocultas = cosasOcultas(carga, visibles);
    const std::string esquema = carga.urlScheme.value_or("orvela");

    std::vector<View> partes{VistaDeLaFrase{fraseDelTitular(carga, entrada.date), pequeno}.body()};
    if (visibles > 0) {
        const double espacio = familia == WidgetFamily::systemLarge ? 9 : 7;
        partes.push_back(filas(carga, visibles, entrada.date, esquema, espacio));
    }
    partes.push_back(Spacer(0));
    if (ocultas >= 1 && !pequeno) {
        partes.push_back(
            Text(textoDeCosasOcultas(ocultas)).font(Font::system(11)).foregroundStyle(HierarchicalLevel::secondary));
    }
    return VStack(HorizontalAlignment::leading, pequeno ? 6 : 10, std::move(partes)).widgetURL(enlaceAlPanel(esquema));
}

View VistaDelWidget::body() const {
    constexpr double infinito = std::numeric_limits<double>::infinity();
    const auto* listo = std::get_if<Listo>(&entrada.situacion);
    const View vista = listo ? lista(listo->carga) : avisoDe(entrada.situacion, entrada.date)->body();
    return vista.frame({infinito, infinito, Alignment::topLeading})
        .containerBackground({HierarchicalLevel::tertiary}, ContainerBackgroundPlacement::widget);
}
