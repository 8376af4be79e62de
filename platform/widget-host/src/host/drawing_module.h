#pragma once

// The host's pictures, drawn by the drawing module (drawing_abi.h), which is loaded the first time one is
// asked for.

#include <optional>
#include <string>

#include <platform/appkit.h>
#include <platform/views.h>
#include <platform/widgetkit.h>

namespace widget_host {

// `view` drawn as `family` in `appearance`, as PNG bytes; nothing, with `error` set to a line for people,
// when the module cannot be loaded or the picture cannot be made.
std::optional<std::string> drawPicture(const platform::views::View& view, platform::widgetkit::WidgetFamily family,
                                       const platform::appkit::NSAppearance& appearance, std::string* error);

}  // namespace widget_host
