// Text is laid out in points at 72 dots per inch with unhinted metrics and unrounded glyph positions, so that
// sizes measured here are the sizes drawn at any scale.

#include "drawing/typesetter.h"

#include <glib-object.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "text/valid_utf8.h"

namespace widget_host {

namespace {

using platform::views::FontWeight;

// The system font: Inter where it is installed (it has every weight, and tabular digits), otherwise what
// fontconfig gives for a sans serif.
constexpr const char* systemFontFamilies = "Inter, sans-serif";

// More than any widget can show: the largest holds some thirty lines of sixty characters at the smallest
// legible size. Longer texts are cut here so that a huge one costs no more than this.
constexpr std::size_t maximumTextBytes = 4096;

// Past this, text is not wrapped: wide enough for any line, and within Pango's integer units.
constexpr double unboundedWidth = 1'000'000;

// Far more layouts than a widget's tree needs; a tree that asks for more starts the cache afresh rather
// than hold them all.
constexpr std::size_t keptLayouts = 2048;

constexpr double smallestFontSize = 1;
constexpr double largestFontSize = 512;

constexpr std::array<PangoWeight, 9> pangoWeights{
    PANGO_WEIGHT_ULTRALIGHT, PANGO_WEIGHT_THIN, PANGO_WEIGHT_LIGHT,     PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_MEDIUM,
    PANGO_WEIGHT_SEMIBOLD,   PANGO_WEIGHT_BOLD, PANGO_WEIGHT_ULTRABOLD, PANGO_WEIGHT_HEAVY};

// The longest prefix of at most `limit` bytes that ends on a character boundary.
std::string prefixOf(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

PangoFontDescription* fontDescription(const platform::views::Font& font) {
    PangoFontDescription* description = pango_font_description_from_string(systemFontFamilies);
    const double size = std::isfinite(font.size) ? std::clamp(font.size, smallestFontSize, largestFontSize) : 13;
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_font_description_set_weight(description, pangoWeights.at(static_cast<std::size_t>(font.weight)));
    return description;
}

guint16 channel(double fraction) {
    return static_cast<guint16>(std::lround(std::clamp(fraction, 0.0, 1.0) * 65535));
}

PangoAttrList* attributes(const SetText& text) {
    PangoAttrList* list = pango_attr_list_new();
    if (text.monospacedDigit) pango_attr_list_insert(list, pango_attr_font_features_new("tnum"));
    guint start = 0;
    for (const auto& run : text.runs) {
        const auto end = static_cast<guint>(start + run.text.size());
        for (PangoAttribute* attribute :
             {pango_attr_foreground_new(channel(run.colour.red), channel(run.colour.green), channel(run.colour.blue)),
              pango_attr_foreground_alpha_new(channel(run.colour.alpha))}) {
            attribute->start_index = start;
            attribute->end_index = end;
            pango_attr_list_insert(list, attribute);
        }
        start = end;
    }
    return list;
}

template <typename Value>
void appendBytes(std::string& key, const Value& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything a layout depends on, as bytes: equal keys make equal layouts.
std::string layoutKey(const SetText& text, double wrapWidth, std::optional<int> maxLines) {
    std::string key;
    appendBytes(key, wrapWidth);
    appendBytes(key, maxLines.value_or(0));
    appendBytes(key, text.font.size);
    appendBytes(key, text.font.weight);
    appendBytes(key, text.monospacedDigit);
    for (const auto& run : text.runs) {
        appendBytes(key, run.colour);
        appendBytes(key, run.text.size());
        key += run.text;
    }
    return key;
}

}  // namespace

void GObjectUnref::operator()(void* object) const {
    g_object_unref(object);
}

std::vector<ColouredRun> drawableRuns(const std::vector<ColouredRun>& runs) {
    std::vector<ColouredRun> drawable;
    std::size_t budget = maximumTextBytes;
    for (const auto& run : runs) {
        if (budget == 0) break;
        std::string text = validUtf8(prefixOf(run.text, budget));
        budget -= std::min(budget, text.size());
        drawable.push_back({std::move(text), run.colour});
    }
    return drawable;
}

Typesetter::Typesetter() : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    pango_cairo_context_set_resolution(context_.get(), 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_.get(), FALSE);
}

PangoLayoutPtr Typesetter::layout(const SetText& text, std::optional<double> width, std::optional<int> maxLines) const {
    const double wrapWidth = width && std::isfinite(*width) ? std::clamp(*width, 1.0, unboundedWidth) : unboundedWidth;
    std::string key = layoutKey(text, wrapWidth, maxLines);
    auto known = layouts_.find(key);
    if (known == layouts_.end()) {
        if (layouts_.size() == keptLayouts) layouts_.clear();
        known = layouts_.emplace(std::move(key), newLayout(text, wrapWidth, maxLines)).first;
    }
    return PangoLayoutPtr(PANGO_LAYOUT(g_object_ref(known->second.get())));
}

PangoLayoutPtr Typesetter::newLayout(const SetText& text, double wrapWidth, std::optional<int> maxLines) const {
    PangoLayoutPtr layout(pango_layout_new(context_.get()));
    std::string joined;
    for (const auto& run : text.runs) joined += run.text;
    pango_layout_set_text(layout.get(), joined.data(), static_cast<int>(joined.size()));

    PangoFontDescription* description = fontDescription(text.font);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    PangoAttrList* list = attributes(text);
    pango_layout_set_attributes(layout.get(), list);
    pango_attr_list_unref(list);

    pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    if (maxLines) {
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
        pango_layout_set_height(layout.get(), -std::max(*maxLines, 1));
    }
    return layout;
}

}  // namespace widget_host
