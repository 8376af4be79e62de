#include "vistas/vista_del_widget.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "frase/frase_del_titular.h"
#include "situacion/lo_que_se_ve.h"
#include "vistas/avisos.h"
#include "vistas/cosas_ocultas.h"
#include "vistas/enlaces.h"
#include "vistas/vista_de_fila.h"
#include "vistas/vista_de_la_frase.h"

using namespace platform::views;
using platform::widgetkit::WidgetFamily;

namespace {

// More cuts of a meeting's title than any widget needs: the headline's lines hold some eighty characters.
constexpr std::size_t kRecortesDelTitular = 16;

std::size_t filasQueCaben(WidgetFamily familia) {
    switch (familia) {
        case WidgetFamily::systemSmall:
            return 1;
        case WidgetFamily::systemMedium:
            return 3;
        default:
            return kFilasComoMucho;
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
    const std::string esquema = carga.urlScheme.value_or("orvela");
    const View frase = VistaDeLaFrase{fraseDelTitular(carga, entrada.date), pequeno,
                                      titularesAcortados(carga, entrada.date, kRecortesDelTitular)}
                           .body();
    if (pequeno || visibles == 0) return conFilas(carga, frase, visibles).widgetURL(enlaceAlPanel(esquema));
    // The count of what is left out is the one thing the reader cannot learn elsewhere: rather than lose it
    // below the card, rows give way from the end, each then counted with it.
    std::vector<View> alternativas;
    for (std::size_t filas = visibles + 1; filas-- > 0;) alternativas.push_back(conFilas(carga, frase, filas));
    return ViewThatFits(Axes::vertical, std::move(alternativas)).widgetURL(enlaceAlPanel(esquema));
}

View VistaDelWidget::conFilas(const Carga& carga, const View& frase, std::size_t visibles) const {
    const bool pequeno = familia == WidgetFamily::systemSmall;
    const std::int64_t ocultas = cosasOcultas(carga, visibles);
    std::vector<View> partes{frase};
    if (visibles > 0) {
        const double espacio = familia == WidgetFamily::systemLarge ? 9 : 7;
        partes.push_back(filas(carga, visibles, entrada.date, carga.urlScheme.value_or("orvela"), espacio));
    }
    partes.push_back(Spacer(0));
    if (ocultas >= 1 && !pequeno) {
        partes.push_back(
            Text(textoDeCosasOcultas(ocultas)).font(Font::system(11)).foregroundStyle(HierarchicalLevel::secondary));
    }
    return VStack(HorizontalAlignment::leading, pequeno ? 6 : 10, std::move(partes));
}

View VistaDelWidget::body() const {
    constexpr double infinito = std::numeric_limits<double>::infinity();
    const auto* listo = std::get_if<Listo>(&entrada.situacion);
    const View vista = listo ? lista(listo->carga) : avisoDe(entrada.situacion, entrada.date)->body();
    return vista.frame({infinito, infinito, Alignment::topLeading})
        .containerBackground({HierarchicalLevel::tertiary}, ContainerBackgroundPlacement::widget);
}
