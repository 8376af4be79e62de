#include "drawing/stack_node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace widget_host {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

struct Candidate {
    std::size_t index;
    double minimum;
    double flexibility;
    double priority;
};

}  // namespace

StackNode::StackNode(LayoutBudget& budget, Axis axis, CrossAlignment alignment, double spacing,
                     std::vector<std::unique_ptr<LayoutNode>> children)
    : LayoutNode(budget), axis_(axis), alignment_(alignment), spacing_(spacing), children_(std::move(children)) {}

std::vector<double> StackNode::lengthsAlong(Proposal proposal) {
    const auto offer = along(axis_, proposal);
    const auto acrossOffer = across(axis_, proposal);
    std::vector<double> lengths(children_.size(), 0);
    if (!offer || !std::isfinite(*offer)) {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            const auto spacer = children_[i]->spacerMinimum();
            lengths[i] = spacer ? (offer ? infinity : *spacer)
                                : along(axis_, children_[i]->sizeThatFits(proposalOn(axis_, offer, acrossOffer)));
        }
        return lengths;
    }
    double available = *offer - spacing_ * static_cast<double>(std::max<std::size_t>(children_.size(), 1) - 1);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (const auto spacer = children_[i]->spacerMinimum()) {
            lengths[i] = *spacer;
            available -= *spacer;
        }
    }
    shareAmongChildren(std::max(available, 0.0), acrossOffer, lengths);
    return lengths;
}

void StackNode::shareAmongChildren(double available, std::optional<double> acrossOffer, std::vector<double>& lengths) {
    std::vector<Candidate> candidates;
    std::vector<std::size_t> spacers;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->spacerMinimum()) {
            spacers.push_back(i);
            continue;
        }
        const double minimum = along(axis_, children_[i]->sizeThatFits(proposalOn(axis_, 0.0, acrossOffer)));
        const double maximum = along(axis_, children_[i]->sizeThatFits(proposalOn(axis_, infinity, acrossOffer)));
        candidates.push_back({i, minimum, maximum - minimum, children_[i]->layoutPriority});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.flexibility < b.flexibility;
    });
    double lowerMinimums = std::accumulate(candidates.begin(), candidates.end(), 0.0,
                                           [](double sum, const Candidate& c) { return sum + c.minimum; });
    for (auto group = candidates.begin(); group != candidates.end();) {
        const auto groupEnd =
            std::find_if(group, candidates.end(), [&](const Candidate& c) { return c.priority != group->priority; });
        for (auto member = group; member != groupEnd; ++member) lowerMinimums -= member->minimum;
        double groupAvailable = std::max(available - lowerMinimums, 0.0);
        for (auto member = group; member != groupEnd; ++member) {
            const double offer = groupAvailable / static_cast<double>(groupEnd - member);
            const double length =
                along(axis_, children_[member->index]->sizeThatFits(proposalOn(axis_, offer, acrossOffer)));
            lengths[member->index] = length;
            groupAvailable = std::max(groupAvailable - length, 0.0);
            available = std::max(available - length, 0.0);
        }
        group = groupEnd;
    }
    for (const std::size_t spacer : spacers) lengths[spacer] += available / static_cast<double>(spacers.size());
}

StackNode::Arrangement StackNode::arrange(Proposal proposal) {
    const auto lengths = lengthsAlong(proposal);
    const auto acrossOffer = across(axis_, proposal);
    Arrangement arrangement;
    std::vector<Size> sizes;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        arrangement.offers.push_back(proposalOn(axis_, lengths[i], acrossOffer));
        sizes.push_back(children_[i]->spacerMinimum() ? sizeOn(axis_, lengths[i], 0)
                                                      : children_[i]->sizeThatFits(arrangement.offers.back()));
    }
    double acrossLength = 0;
    const auto positions = crossPositions(arrangement.offers, sizes, acrossLength);
    double cursor = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (i > 0) cursor += spacing_;
        const Point origin = axis_ == Axis::horizontal ? Point{cursor, positions[i].y} : Point{positions[i].x, cursor};
        arrangement.frames.push_back({origin, sizes[i]});
        cursor += along(axis_, sizes[i]);
    }
    arrangement.size = sizeOn(axis_, cursor, acrossLength);
    return arrangement;
}

// Across the axis: each child's offset, and in `acrossLength` how much room they take together.
std::vector<Point> StackNode::crossPositions(const std::vector<Proposal>& offers, const std::vector<Size>& sizes,
                                             double& acrossLength) {
    std::vector<double> offsets(sizes.size(), 0);
    if (alignment_ == CrossAlignment::firstTextBaseline && axis_ == Axis::horizontal) {
        std::vector<std::optional<double>> baselines;
        double ascent = 0;
        double descent = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            baselines.push_back(children_[i]->spacerMinimum()
                                    ? std::nullopt
                                    : std::optional(children_[i]->firstBaseline(offers[i]).value_or(sizes[i].height)));
            if (!baselines.back()) continue;
            ascent = std::max(ascent, *baselines.back());
            descent = std::max(descent, sizes[i].height - *baselines.back());
        }
        for (std::size_t i = 0; i < sizes.size(); ++i) offsets[i] = baselines[i] ? ascent - *baselines[i] : 0;
        acrossLength = ascent + descent;
    } else {
        for (const Size& size : sizes) acrossLength = std::max(acrossLength, across(axis_, size));
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const double room = acrossLength - across(axis_, sizes[i]);
            offsets[i] = alignment_ == CrossAlignment::center ? room / 2 : alignment_ == CrossAlignment::end ? room : 0;
        }
    }
    std::vector<Point> positions;
    for (const double offset : offsets)
        positions.push_back(axis_ == Axis::horizontal ? Point{0, offset} : Point{offset, 0});
    return positions;
}

Size StackNode::computeSize(Proposal proposal) {
    return arrange(proposal).size;
}

std::optional<double> StackNode::computeFirstBaseline(Proposal proposal) {
    const auto arrangement = arrange(proposal);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->spacerMinimum()) continue;
        if (const auto baseline = children_[i]->firstBaseline(arrangement.offers[i])) {
            return arrangement.frames[i].origin.y + *baseline;
        }
    }
    return std::nullopt;
}

void StackNode::draw(cairo_t* cairo, Rect bounds) {
    const auto arrangement = arrange({bounds.size.width, bounds.size.height});
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const Rect frame = arrangement.frames[i];
        children_[i]->draw(cairo, {{bounds.origin.x + frame.origin.x, bounds.origin.y + frame.origin.y}, frame.size});
    }
}

}  // namespace widget_host
