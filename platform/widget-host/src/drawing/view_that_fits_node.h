#pragma once

// A choice among alternatives: laid out, measured and drawn as the first that fits what it is offered along
// its axes, or else the last.

#include <memory>
#include <vector>

#include <platform/views.h>

#include "drawing/layout_node.h"

namespace widget_host {

class ViewThatFitsNode : public LayoutNode {
public:
    ViewThatFitsNode(LayoutBudget& budget, platform::views::Axes axes,
                     std::vector<std::unique_ptr<LayoutNode>> alternatives);

    // The alternative shown when the node is offered `proposal`; none when it has no alternatives.
    LayoutNode* chosen(Proposal proposal);

    void draw(cairo_t* cairo, Rect bounds) override;

protected:
    Size computeSize(Proposal proposal) override;
    std::optional<double> computeFirstBaseline(Proposal proposal) override;

private:
    platform::views::Axes axes_;
    std::vector<std::unique_ptr<LayoutNode>> alternatives_;
};

}  // namespace widget_host
