#include "vistas/widget_de_pendientes.h"

#include <memory>

#include "proveedor/proveedor.h"
#include "vistas/vista_del_widget.h"

using namespace platform::views;
using platform::widgetkit::WidgetFamily;

Widget WidgetDePendientes::body() const {
    return Widget(StaticConfiguration<EntradaDelWidget>{
        .kind = kind,
        .provider = std::make_shared<const Proveedor>(),
        .content =
            [](const EntradaDelWidget& entrada, const EnvironmentValues& entorno) {
                return VistaDelWidget{entorno.widgetFamily, entrada}.body();
            },
        .configurationDisplayName = "ORVELA OS",
        .description = "Lo siguiente que tienes que atender.",
        .supportedFamilies = {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge},
    });
}
