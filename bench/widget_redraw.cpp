// One redraw of the widget host's `serve` against a plain cairo and Pango program drawing the same texts,
// both timed in the same run.
//
// The redraw is what `serve` does on a reload request, less the socket: the timeline for the family, the
// view of the entry shown now, laid out and drawn to PNG, written to a file. The plain drawing takes every
// text of that same view with its font and line limit, lays each out once at the content's width, draws
// them one under the other on a card of the same size and shape (rounded, transparent outside, with a
// hairline edge: most of a redraw is compressing the picture, which costs by what is on it) and writes the
// PNG the same way. Each round times
// both, interleaved, in CPU time of this thread; the result is the median of the rounds' ratios.
//
// Usage: widget_redraw SNAPSHOT NOW [ROUNDS]   (NOW as ISO 8601; ROUNDS default 20)

#include <platform/foundation.h>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "drawing/family_geometry.h"
#include "drawing/widget_drawing.h"
#include "modelo/instante_iso.h"
#include "proveedor/proveedor.h"
#include "support/instantaneas.h"
#include "vistas/vista_del_widget.h"

namespace {

namespace views = platform::views;
using platform::widgetkit::WidgetFamily;

constexpr int kRepeats = 5;  // redraws (and plain drawings) per round

struct PlainText {
    std::string text;
    views::Font font;
    std::optional<int> lines;
};

// Every text of the view, in order, with the font and line limit it is drawn with.
void collectTexts(const views::View& view, views::Font font, std::optional<int> lines, std::vector<PlainText>& texts) {
    if (view.modifiers().font) font = *view.modifiers().font;
    if (view.modifiers().lineLimit) lines = view.modifiers().lineLimit->lines;
    std::visit(
        [&](const auto& node) {
            if constexpr (std::is_same_v<std::decay_t<decltype(node)>, views::TextNode>) {
                texts.push_back({node.string(), font, lines});
            } else if constexpr (std::is_same_v<std::decay_t<decltype(node)>, views::ViewThatFitsNode>) {
                if (!node.children.empty()) collectTexts(node.children.front(), font, lines, texts);
            } else if constexpr (requires { node.children; }) {
                for (const auto& child : node.children) collectTexts(child, font, lines, texts);
            }
        },
        view.content());
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string plainDrawing(const std::vector<PlainText>& texts, WidgetFamily family) {
    using namespace widget_host;
    const Size size = familySize(family);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.width * pixelsPerPoint),
                                   static_cast<int>(size.height * pixelsPerPoint));
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, pixelsPerPoint, pixelsPerPoint);
    const double quarter = G_PI / 2;
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, size.width - cornerRadius, cornerRadius, cornerRadius, -quarter, 0);
    cairo_arc(cairo, size.width - cornerRadius, size.height - cornerRadius, cornerRadius, 0, quarter);
    cairo_arc(cairo, cornerRadius, size.height - cornerRadius, cornerRadius, quarter, 2 * quarter);
    cairo_arc(cairo, cornerRadius, cornerRadius, cornerRadius, 2 * quarter, 3 * quarter);
    cairo_close_path(cairo);
    cairo_clip_preserve(cairo);
    cairo_set_source_rgb(cairo, 0.93, 0.93, 0.93);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgba(cairo, 0, 0, 0, 0.08);
    cairo_set_line_width(cairo, 1 / pixelsPerPoint);
    cairo_stroke(cairo);
    PangoContext* context = pango_cairo_create_context(cairo);
    double y = contentMargin;
    for (const auto& text : texts) {
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_text(layout, text.text.c_str(), -1);
        PangoFontDescription* description = pango_font_description_from_string("Inter, sans-serif");
        pango_font_description_set_absolute_size(description, text.font.size * PANGO_SCALE);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        pango_layout_set_width(layout, static_cast<int>((size.width - 2 * contentMargin) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        if (text.lines) {
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            pango_layout_set_height(layout, -*text.lines);
        }
        cairo_set_source_rgba(cairo, 0, 0, 0, text.font.size >= 13 ? 0.85 : 0.5);
        cairo_move_to(cairo, contentMargin, y);
        pango_cairo_show_layout(cairo, layout);
        int height = 0;
        pango_layout_get_size(layout, nullptr, &height);
        y += static_cast<double>(height) / PANGO_SCALE;
        g_object_unref(layout);
    }
    g_object_unref(context);
    cairo_destroy(cairo);
    std::string png;
    cairo_surface_write_to_png_stream(surface, appendTo, &png);
    cairo_surface_destroy(surface);
    return png;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

double cpuSeconds(const std::function<void()>& work) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    for (int i = 0; i < kRepeats; ++i) work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: widget_redraw SNAPSHOT NOW [ROUNDS]\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string snapshot((std::istreambuf_iterator<char>(file)), {});
    const auto now = instanteISO(argv[2]);
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 20;
    if (snapshot.empty() || !now || rounds < 1) {
        std::fprintf(stderr, "widget_redraw: cannot read the snapshot, the instant or the rounds\n");
        return 2;
    }
    const WidgetInstalado widget;
    widget.escribir(snapshot);
    platform::foundation::pinCurrentDate(*now);
    const auto appearance = platform::appkit::NSAppearance::appearanceNamed(platform::appkit::NSAppearanceNameAqua);
    const std::string out = (widget.archivo().parent_path() / "picture.png").string();
    const Proveedor proveedor;

    for (const auto& [family, name] :
         {std::pair{WidgetFamily::systemMedium, "medium"}, std::pair{WidgetFamily::systemLarge, "large"}}) {
        views::View shown = views::Text("");
        const auto redraw = [&] {
            proveedor.getTimeline({family}, [&](const Proveedor::Linea& linea) {
                shown = VistaDelWidget{family, linea.entries.front()}.body();
            });
            writeFile(out, widget_host::drawWidgetPNG(shown, family, *appearance).value_or(""));
        };
        redraw();
        std::vector<PlainText> texts;
        collectTexts(shown, views::Font::system(13), std::nullopt, texts);
        const auto plain = [&] { writeFile(out, plainDrawing(texts, family)); };
        std::vector<double> ratios;
        double redrawTime = 0, plainTime = 0;
        for (int round = 0; round < rounds; ++round) {
            const double base = cpuSeconds(plain);
            const double measured = cpuSeconds(redraw);
            ratios.push_back(measured / base);
            redrawTime += measured / kRepeats / rounds;
            plainTime += base / kRepeats / rounds;
        }
        std::sort(ratios.begin(), ratios.end());
        std::printf(
            "%-6s %zu texts: redraw %.2f ms, plain %.2f ms; redraw / plain %.2f (rounds %.2f to %.2f)   goal <= 1.3\n",
            name, texts.size(), redrawTime * 1e3, plainTime * 1e3, ratios[ratios.size() / 2], ratios.front(),
            ratios.back());
    }
    return 0;
}
