#include "drawing/frame_node.h"

#include <algorithm>

namespace widget_host {

namespace {

using platform::views::Alignment;

std::optional<double> capped(std::optional<double> offer, std::optional<double> maximum) {
    if (!offer || !maximum) return offer;
    return std::min(*offer, *maximum);
}

// Without an offer (the ideal size) the frame is its content's size, within the maximum. Content larger than
// the frame overflows it on the side its alignment leaves open, so a top-aligned view loses its bottom.
double frameLength(std::optional<double> offer, std::optional<double> maximum, double content) {
    if (!maximum) return content;
    return std::min(offer.value_or(content), *maximum);
}

// 0 at the start, 0.5 centred, 1 at the end.
double horizontalFraction(Alignment alignment) {
    switch (alignment) {
        case Alignment::topLeading:
        case Alignment::leading:
        case Alignment::bottomLeading:
            return 0;
        case Alignment::topTrailing:
        case Alignment::trailing:
        case Alignment::bottomTrailing:
            return 1;
        default:
            return 0.5;
    }
}

double verticalFraction(Alignment alignment) {
    switch (alignment) {
        case Alignment::topLeading:
        case Alignment::top:
        case Alignment::topTrailing:
            return 0;
        case Alignment::bottomLeading:
        case Alignment::bottom:
        case Alignment::bottomTrailing:
            return 1;
        default:
            return 0.5;
    }
}

}  // namespace

FrameNode::FrameNode(LayoutBudget& budget, platform::views::Frame frame, std::unique_ptr<LayoutNode> content)
    : LayoutNode(budget), frame_(frame), content_(std::move(content)) {}

Proposal FrameNode::contentOffer(Proposal proposal) const {
    return {capped(proposal.width, frame_.maxWidth), capped(proposal.height, frame_.maxHeight)};
}

Point FrameNode::contentOrigin(Size frame, Size content) const {
    return {(frame.width - content.width) * horizontalFraction(frame_.alignment),
            (frame.height - content.height) * verticalFraction(frame_.alignment)};
}

Size FrameNode::computeSize(Proposal proposal) {
    const Size content = content_->sizeThatFits(contentOffer(proposal));
    return {frameLength(proposal.width, frame_.maxWidth, content.width),
            frameLength(proposal.height, frame_.maxHeight, content.height)};
}

std::optional<double> FrameNode::computeFirstBaseline(Proposal proposal) {
    const auto baseline = content_->firstBaseline(contentOffer(proposal));
    if (!baseline) return std::nullopt;
    const Size frame = sizeThatFits(proposal);
    return contentOrigin(frame, content_->sizeThatFits(contentOffer(proposal))).y + *baseline;
}

void FrameNode::draw(cairo_t* cairo, Rect bounds) {
    const Proposal offer = contentOffer({bounds.size.width, bounds.size.height});
    const Size content = content_->sizeThatFits(offer);
    const Point origin = contentOrigin(bounds.size, content);
    content_->draw(cairo, {{bounds.origin.x + origin.x, bounds.origin.y + origin.y}, content});
}

}  // namespace widget_host
