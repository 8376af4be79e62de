#include "vistas/conjunto_de_widgets.h"

#include "vistas/widget_de_pendientes.h"

platform::views::WidgetBundle ConjuntoDeWidgets::body() const {
    return {{WidgetDePendientes{}.body()}};
}
