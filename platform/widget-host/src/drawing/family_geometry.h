#pragma once

// The sizes the desktop gives each widget family, in points, and the margins it keeps around the content.

#include <platform/widgetkit.h>

#include "drawing/geometry.h"

namespace widget_host {

inline constexpr double contentMargin = 16;
inline constexpr double cornerRadius = 22;

// Pictures are drawn at two pixels per point, as on the high-density displays widgets are mostly seen on.
inline constexpr double pixelsPerPoint = 2;

Size familySize(platform::widgetkit::WidgetFamily family);

}  // namespace widget_host
