#pragma once

// What the drawing module offers the host that loads it. Both are built together from one tree, so C++
// types cross; the version refuses a module left over from another build. Nothing the module is called
// with may throw into the host: a picture that cannot be made is an empty answer.

#include <cstdint>
#include <optional>
#include <string>

#include <platform/appkit.h>
#include <platform/views.h>
#include <platform/widgetkit.h>

namespace widget_host {

inline constexpr std::uint32_t drawingAbiVersion = 1;
inline constexpr const char* drawingEntryPoint = "orvelaWidgetHostDrawing";

struct DrawingApi {
    // As drawWidgetPNG (widget_drawing.h).
    std::optional<std::string> (*drawWidgetPNG)(const platform::views::View& view,
                                                platform::widgetkit::WidgetFamily family,
                                                const platform::appkit::NSAppearance& appearance) noexcept;
};

}  // namespace widget_host

// The module's table for `version`, or nothing when it was built for another.
extern "C" const widget_host::DrawingApi* orvelaWidgetHostDrawing(std::uint32_t version);
