#include "drawing/widget_drawing.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "drawing/family_geometry.h"
#include "drawing/layout_tree.h"

namespace widget_host {

namespace {

namespace views = platform::views;

// Some fifty times what a large widget of a dozen rows and texts needs.
constexpr int layoutAnswers = 20'000;

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using CairoPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void setColour(cairo_t* cairo, NSColorComponents colour) {
    cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, colour.alpha);
}

void roundedRectangle(cairo_t* cairo, Size size, double radius) {
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, size.width - radius, radius, radius, -quarter, 0);
    cairo_arc(cairo, size.width - radius, size.height - radius, radius, 0, quarter);
    cairo_arc(cairo, radius, size.height - radius, radius, quarter, 2 * quarter);
    cairo_arc(cairo, radius, radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cairo);
}

// The container background for the widget nearest the root, as the desktop finds it: breadth first, within
// the depth the drawing lays out.
std::optional<views::ContainerBackground> widgetBackground(const views::View& root) {
    std::vector<const views::View*> level{&root};
    for (int depth = 0; depth <= maximumDepth && !level.empty(); ++depth) {
        std::vector<const views::View*> next;
        for (const views::View* view : level) {
            const auto& background = view->modifiers().containerBackground;
            if (background && background->placement == views::ContainerBackgroundPlacement::widget) return background;
            std::visit(
                [&](const auto& node) {
                    if constexpr (requires { node.children; }) {
                        for (const auto& child : node.children) next.push_back(&child);
                    }
                },
                view->content());
        }
        level = std::move(next);
    }
    return std::nullopt;
}

void drawCard(cairo_t* cairo, Size size, const Palette& palette, const views::View& view) {
    roundedRectangle(cairo, size, cornerRadius);
    cairo_clip_preserve(cairo);
    setColour(cairo, palette.widgetBackground());
    cairo_fill_preserve(cairo);
    if (const auto background = widgetBackground(view)) {
        setColour(cairo, palette.fill(background->style.level));
        cairo_fill_preserve(cairo);
    }
    // A hairline edge keeps a light card apart from a light desktop.
    setColour(cairo, palette.fill(views::HierarchicalLevel::secondary));
    cairo_set_line_width(cairo, 1 / pixelsPerPoint);
    cairo_stroke(cairo);
}

void drawContent(cairo_t* cairo, Size size, const Palette& palette, const views::View& view) {
    LayoutBudget budget(layoutAnswers);
    const Typesetter typesetter;
    const auto root = buildLayoutTree(view, budget, typesetter, palette);
    const Size area{size.width - 2 * contentMargin, size.height - 2 * contentMargin};
    const Size content = root->sizeThatFits({area.width, area.height});
    // Content smaller than the area is centred in it, as the desktop places a widget's view.
    const Point origin{contentMargin + (area.width - content.width) / 2,
                       contentMargin + (area.height - content.height) / 2};
    root->draw(cairo, {origin, content});
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> drawWidgetPNG(const views::View& view, platform::widgetkit::WidgetFamily family,
                                         const platform::appkit::NSAppearance& appearance) {
    const Size size = familySize(family);
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.width * pixelsPerPoint),
                                                  static_cast<int>(size.height * pixelsPerPoint)),
                       cairo_surface_destroy);
    CairoPtr cairo(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cairo.get(), pixelsPerPoint, pixelsPerPoint);
    const Palette palette(appearance);
    drawCard(cairo.get(), size, palette, view);
    drawContent(cairo.get(), size, palette, view);
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    cairo_surface_flush(surface.get());
    std::string png;
    if (cairo_surface_write_to_png_stream(surface.get(), appendTo, &png) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return png;
}

}  // namespace widget_host
