#pragma once

// Draws a widget entry's view as the desktop shows it: a rounded card of the family's size in the colours of
// the appearance, with the view laid out inside the content margins.

#include <optional>
#include <string>

#include <platform/appkit.h>
#include <platform/views.h>
#include <platform/widgetkit.h>

namespace widget_host {

// The picture as PNG bytes, `pixelsPerPoint` pixels per point, transparent outside the card's rounded
// corners; nothing when the picture could not be made (out of memory). Any view tree can be drawn: what
// does not fit is truncated or clipped. Can be called on any thread.
std::optional<std::string> drawWidgetPNG(const platform::views::View& view, platform::widgetkit::WidgetFamily family,
                                         const platform::appkit::NSAppearance& appearance);

}  // namespace widget_host
