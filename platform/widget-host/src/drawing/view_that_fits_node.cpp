#include "drawing/view_that_fits_node.h"

namespace widget_host {

ViewThatFitsNode::ViewThatFitsNode(LayoutBudget& budget, platform::views::Axes axes,
                                   std::vector<std::unique_ptr<LayoutNode>> alternatives)
    : LayoutNode(budget), axes_(axes), alternatives_(std::move(alternatives)) {}

LayoutNode* ViewThatFitsNode::chosen(Proposal proposal) {
    if (alternatives_.empty()) return nullptr;
    for (std::size_t i = 0; i + 1 < alternatives_.size(); ++i) {
        if (alternatives_[i]->fitsWithin(proposal, axes_)) return alternatives_[i].get();
    }
    return alternatives_.back().get();
}

Size ViewThatFitsNode::computeSize(Proposal proposal) {
    LayoutNode* alternative = chosen(proposal);
    return alternative ? alternative->sizeThatFits(proposal) : Size{};
}

std::optional<double> ViewThatFitsNode::computeFirstBaseline(Proposal proposal) {
    LayoutNode* alternative = chosen(proposal);
    return alternative ? alternative->firstBaseline(proposal) : std::nullopt;
}

// The bounds are the size the chosen alternative asked for, which is no larger than what it was offered,
// and an alternative that did not fit then fits no better in less: the choice is the same. Its texts are
// offered the width they took, as they are when drawn.
void ViewThatFitsNode::draw(cairo_t* cairo, Rect bounds) {
    if (LayoutNode* alternative = chosen({bounds.size.width + lengthTolerance, bounds.size.height + lengthTolerance}))
        alternative->draw(cairo, bounds);
}

}  // namespace widget_host
