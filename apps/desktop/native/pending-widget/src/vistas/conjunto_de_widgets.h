#pragma once

#include <platform/views.h>

// The extension's entry point: the widgets it offers, which are one, `WidgetDePendientes`.
struct ConjuntoDeWidgets {
    platform::views::WidgetBundle body() const;
};
