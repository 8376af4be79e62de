// The drawing module's entry point: its one table.

#include <new>

#include "drawing/widget_drawing.h"
#include "drawing_module/drawing_abi.h"

namespace {

using namespace widget_host;

std::optional<std::string> drawCaught(const platform::views::View& view, platform::widgetkit::WidgetFamily family,
                                      const platform::appkit::NSAppearance& appearance) noexcept {
    try {
        return drawWidgetPNG(view, family, appearance);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

constexpr DrawingApi table{drawCaught};

}  // namespace

extern "C" const DrawingApi* orvelaWidgetHostDrawing(std::uint32_t version) {
    return version == drawingAbiVersion ? &table : nullptr;
}
