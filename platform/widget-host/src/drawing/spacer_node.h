#pragma once

// A spacer: its stack gives it its length; on its own it takes what it is offered, at least its minimum.

#include "drawing/layout_node.h"

namespace widget_host {

class SpacerNode : public LayoutNode {
public:
    SpacerNode(LayoutBudget& budget, double minimum) : LayoutNode(budget), minimum_(minimum) {}

    void draw(cairo_t*, Rect) override {}
    std::optional<double> spacerMinimum() const override { return minimum_; }

protected:
    Size computeSize(Proposal proposal) override;
    std::optional<double> computeFirstBaseline(Proposal) override { return std::nullopt; }

private:
    double minimum_;
};

}  // namespace widget_host
