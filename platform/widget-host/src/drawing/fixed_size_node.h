#pragma once

// The fixed-size modifier: in each fixed dimension the content is asked for its ideal length, whatever the
// parent offers.

#include <memory>

#include <platform/views.h>

#include "drawing/layout_node.h"

namespace widget_host {

class FixedSizeNode : public LayoutNode {
public:
    FixedSizeNode(LayoutBudget& budget, platform::views::FixedSize fixed, std::unique_ptr<LayoutNode> content);

    void draw(cairo_t* cairo, Rect bounds) override;

protected:
    Size computeSize(Proposal proposal) override;
    std::optional<double> computeFirstBaseline(Proposal proposal) override;

private:
    Proposal contentOffer(Proposal proposal) const;

    platform::views::FixedSize fixed_;
    std::unique_ptr<LayoutNode> content_;
};

}  // namespace widget_host
