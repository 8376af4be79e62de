// Remembering answers turns the repeated questions of nested stacks (smallest, largest, then the real
// offer) from a cost that multiplies with every level of nesting into one that mostly adds up.

#include "drawing/layout_node.h"

#include <algorithm>

namespace widget_host {

namespace {

constexpr std::size_t rememberedAnswers = 8;

bool within(double length, std::optional<double> offer) {
    return !offer || length <= *offer + lengthTolerance;
}

}  // namespace

template <typename Answer, typename Compute>
Answer LayoutNode::remembered(Answers<Answer>& answers, Proposal proposal, Answer empty, Compute compute) {
    const auto known =
        std::find_if(answers.begin(), answers.end(), [&](const auto& entry) { return entry.first == proposal; });
    if (known != answers.end()) return known->second;
    const Answer answer = budget_.spend() ? compute() : empty;
    if (answers.size() == rememberedAnswers) answers.erase(answers.begin());
    answers.emplace_back(proposal, answer);
    return answer;
}

Size LayoutNode::sizeThatFits(Proposal proposal) {
    return remembered<Size>(sizes_, proposal, Size{}, [&] { return computeSize(proposal); });
}

std::optional<double> LayoutNode::firstBaseline(Proposal proposal) {
    return remembered<std::optional<double>>(baselines_, proposal, std::nullopt,
                                             [&] { return computeFirstBaseline(proposal); });
}

bool LayoutNode::fitsWithin(Proposal proposal, platform::views::Axes axes) {
    const bool horizontal = axes != platform::views::Axes::vertical;
    const bool vertical = axes != platform::views::Axes::horizontal;
    const Size ideal =
        sizeThatFits({horizontal ? std::nullopt : proposal.width, vertical ? std::nullopt : proposal.height});
    return (!horizontal || within(ideal.width, proposal.width)) && (!vertical || within(ideal.height, proposal.height));
}

}  // namespace widget_host
