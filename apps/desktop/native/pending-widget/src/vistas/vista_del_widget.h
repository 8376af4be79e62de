#pragma once

#include <cstddef>

#include <platform/views.h>
#include <platform/widgetkit.h>

#include "proveedor/entrada_del_widget.h"

// The widget's view of one timeline entry, for the family it is drawn in: the headline and the first rows
// of a current snapshot, or the notice of any other situation. Every text is written for the entry's date.
struct VistaDelWidget {
    platform::widgetkit::WidgetFamily familia = platform::widgetkit::WidgetFamily::systemSmall;
    EntradaDelWidget entrada;

    platform::views::View body() const;

    // A current snapshot: the headline, one row in the small family, three in the medium one and seven in
    // any larger one, then at the bottom how many things did not fit (not in the small family). Where the
    // rows would push that count off the card, the view with one row fewer is shown, down to none. A click
    // outside the rows opens the desktop application's dashboard.
    platform::views::View lista(const Carga& carga) const;

private:
    // The headline `frase`, the first `visibles` rows and the count of the rest.
    platform::views::View conFilas(const Carga& carga, const platform::views::View& frase, std::size_t visibles) const;
};
