#include "drawing/text_node.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace widget_host {

namespace {

Size logicalSize(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

// How many of the layout's lines end within `height`; at least one, as a text always shows its first line.
int linesWithin(PangoLayout* layout, double height) {
    int lines = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        if (static_cast<double>(logical.y + logical.height) / PANGO_SCALE > height + lengthTolerance) break;
        ++lines;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return std::max(lines, 1);
}

}  // namespace

TextNode::TextNode(LayoutBudget& budget, const Typesetter& typesetter, SetText text)
    : LayoutNode(budget), typesetter_(typesetter), text_(std::move(text)) {
    text_.runs = drawableRuns(text_.runs);
}

PangoLayoutPtr TextNode::layoutFor(Proposal proposal) const {
    PangoLayoutPtr layout = typesetter_.layout(text_, proposal.width, text_.lineLimit);
    if (!proposal.height || !std::isfinite(*proposal.height)) return layout;
    if (logicalSize(layout.get()).height <= *proposal.height + lengthTolerance) return layout;
    const int lines = linesWithin(layout.get(), *proposal.height);
    return typesetter_.layout(text_, proposal.width, text_.lineLimit ? std::min(*text_.lineLimit, lines) : lines);
}

Size TextNode::computeSize(Proposal proposal) {
    const Size size = logicalSize(layoutFor(proposal).get());
    return {proposal.width ? std::min(size.width, *proposal.width) : size.width, size.height};
}

std::optional<double> TextNode::computeFirstBaseline(Proposal proposal) {
    return static_cast<double>(pango_layout_get_baseline(layoutFor(proposal).get())) / PANGO_SCALE;
}

bool TextNode::fitsWithin(Proposal proposal, platform::views::Axes axes) {
    using platform::views::Axes;
    if (axes == Axes::vertical || !proposal.width || !text_.lineLimit) return LayoutNode::fitsWithin(proposal, axes);
    const PangoLayoutPtr whole = typesetter_.layout(text_, proposal.width, std::nullopt);
    if (pango_layout_get_line_count(whole.get()) > std::max(*text_.lineLimit, 1)) return false;
    return axes == Axes::horizontal || LayoutNode::fitsWithin(proposal, Axes::vertical);
}

void TextNode::draw(cairo_t* cairo, Rect bounds) {
    PangoLayoutPtr layout = layoutFor({bounds.size.width + lengthTolerance, bounds.size.height});
    cairo_move_to(cairo, bounds.origin.x, bounds.origin.y);
    pango_cairo_show_layout(cairo, layout.get());
}

}  // namespace widget_host
