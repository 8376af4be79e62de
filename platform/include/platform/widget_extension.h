#pragma once

// How a widget extension's executable hands its widgets to the host that loads it: one exported function,
// looked up by name (widgetkit.h, `LoadedExtension::symbol`), as the system finds the one type a widget
// extension marks as its main one.

#include "platform/views.h"

namespace platform::widgetkit {

// The name under which the extension's executable exports `orvelaWidgetExtensionMain`.
inline constexpr const char* widgetExtensionMainSymbol = "orvelaWidgetExtensionMain";

}  // namespace platform::widgetkit

// Defined by each widget extension, exported from its executable and by nothing else: the extension's
// widgets, made on the first call and kept, unchanged, for as long as the extension stays loaded. Never
// null. Can be called on any thread.
extern "C" const platform::views::WidgetBundle* orvelaWidgetExtensionMain();
