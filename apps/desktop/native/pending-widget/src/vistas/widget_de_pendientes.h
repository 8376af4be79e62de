#pragma once

#include <platform/views.h>

#include <string>

// The widget as the system knows it: its kind, its provider, the view of each entry, and what the widget
// gallery shows of it. The user has nothing to configure.
struct WidgetDePendientes {
    std::string kind = "orvela.os.widget.pendientes";

    platform::views::Widget body() const;
};
