// What the extension's executable exports to the host that loads it, and all it exports.

#include <platform/widget_extension.h>

#include "vistas/conjunto_de_widgets.h"

const platform::views::WidgetBundle* orvelaWidgetExtensionMain() {
    static const platform::views::WidgetBundle conjunto = ConjuntoDeWidgets{}.body();
    return &conjunto;
}
