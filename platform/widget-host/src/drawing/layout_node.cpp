// Remembering answers turns the repeated questions of nested stacks (smallest, largest, then the real
// offer) from a cost that multiplies with every level of nesting into one that mostly adds up.

#include "drawing/layout_node.h"

#include <algorithm>

namespace widget_host {

namespace {

constexpr std::size_t rememberedAnswers = 8;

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

}  // namespace widget_host
