#pragma once

// A text: as wide as its longest line or the width offered, whichever is less, wrapping at word boundaries
// and giving up lines (the last one ending in an ellipsis) beyond its line limit or the height offered.

#include "drawing/layout_node.h"
#include "drawing/typesetter.h"

namespace widget_host {

class TextNode : public LayoutNode {
public:
    TextNode(LayoutBudget& budget, const Typesetter& typesetter, SetText text);

    // Measured horizontally at a width, a text fits when all of it shows within its line limit there.
    bool fitsWithin(Proposal proposal, platform::views::Axes axes) override;

    void draw(cairo_t* cairo, Rect bounds) override;

protected:
    Size computeSize(Proposal proposal) override;
    std::optional<double> computeFirstBaseline(Proposal proposal) override;

private:
    PangoLayoutPtr layoutFor(Proposal proposal) const;

    const Typesetter& typesetter_;
    SetText text_;
};

}  // namespace widget_host
