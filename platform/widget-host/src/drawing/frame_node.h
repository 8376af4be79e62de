#pragma once

// The frame modifier: up to its maximum, the frame takes what it is offered, and places its content in it by
// alignment.

#include <memory>

#include <platform/views.h>

#include "drawing/layout_node.h"

namespace widget_host {

class FrameNode : public LayoutNode {
public:
    FrameNode(LayoutBudget& budget, platform::views::Frame frame, std::unique_ptr<LayoutNode> content);

    void draw(cairo_t* cairo, Rect bounds) override;

protected:
    Size computeSize(Proposal proposal) override;
    std::optional<double> computeFirstBaseline(Proposal proposal) override;

private:
    Proposal contentOffer(Proposal proposal) const;
    Point contentOrigin(Size frame, Size content) const;

    platform::views::Frame frame_;
    std::unique_ptr<LayoutNode> content_;
};

}  // namespace widget_host
