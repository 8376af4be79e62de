#include "drawing/fixed_size_node.h"

namespace widget_host {

FixedSizeNode::FixedSizeNode(LayoutBudget& budget, platform::views::FixedSize fixed,
                             std::unique_ptr<LayoutNode> content)
    : LayoutNode(budget), fixed_(fixed), content_(std::move(content)) {}

Proposal FixedSizeNode::contentOffer(Proposal proposal) const {
    return {fixed_.horizontal ? std::nullopt : proposal.width, fixed_.vertical ? std::nullopt : proposal.height};
}

Size FixedSizeNode::computeSize(Proposal proposal) {
    return content_->sizeThatFits(contentOffer(proposal));
}

std::optional<double> FixedSizeNode::computeFirstBaseline(Proposal proposal) {
    return content_->firstBaseline(contentOffer(proposal));
}

// The parent gave exactly the size asked for, so in a fixed dimension the bounds are the ideal length.
void FixedSizeNode::draw(cairo_t* cairo, Rect bounds) {
    content_->draw(cairo, bounds);
}

}  // namespace widget_host
