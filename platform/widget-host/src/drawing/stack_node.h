#pragma once

// A vertical or horizontal stack. Along its axis it shares what it is offered among its children: spacers
// first get their minimum; then the other children by layout priority, highest first, each priority taking
// what the lower ones do not need at their smallest, and within a priority the least flexible child first,
// offered an even share of what is left; spacers then divide what remains. Across its axis it is as large as
// its largest child and places each by its alignment.

#include <memory>
#include <vector>

#include <platform/views.h>

#include "drawing/layout_node.h"

namespace widget_host {

// How children line up across the stack's axis.
enum class CrossAlignment { start, center, end, firstTextBaseline };

class StackNode : public LayoutNode {
public:
    StackNode(LayoutBudget& budget, Axis axis, CrossAlignment alignment, double spacing,
              std::vector<std::unique_ptr<LayoutNode>> children);

    struct Arrangement {
        std::vector<Proposal> offers;  // what each child is laid out for
        std::vector<Rect> frames;      // where each child goes, from the stack's top-leading corner
        Size size;
    };

    // Where the children go when the stack is offered `proposal`.
    Arrangement arrange(Proposal proposal);

    void draw(cairo_t* cairo, Rect bounds) override;

protected:
    Size computeSize(Proposal proposal) override;
    std::optional<double> computeFirstBaseline(Proposal proposal) override;

private:
    std::vector<double> lengthsAlong(Proposal proposal);
    void shareAmongChildren(double available, std::optional<double> acrossOffer, std::vector<double>& lengths);
    std::vector<Point> crossPositions(const std::vector<Proposal>& offers, const std::vector<Size>& sizes,
                                      double& acrossLength);

    Axis axis_;
    CrossAlignment alignment_;
    double spacing_;
    std::vector<std::unique_ptr<LayoutNode>> children_;
};

}  // namespace widget_host
