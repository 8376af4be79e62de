#include "drawing/spacer_node.h"

#include <algorithm>
#include <cmath>

namespace widget_host {

Size SpacerNode::computeSize(Proposal proposal) {
    const auto length = [&](std::optional<double> offer) {
        return offer && std::isfinite(*offer) ? std::max(*offer, minimum_) : minimum_;
    };
    return {length(proposal.width), length(proposal.height)};
}

}  // namespace widget_host
