#pragma once

// One node of a view tree being laid out: it answers how large it would be for what its parent offers, where
// the baseline of its first line of text lies, and draws itself into the rectangle its parent gives it.
// A node lays out children it owns; the tree is built once per drawing and used on one thread.

#include <cairo.h>

#include <platform/views.h>

#include <optional>
#include <utility>
#include <vector>

#include "drawing/geometry.h"

namespace widget_host {

// How many sizes and baselines one drawing may work out. Nested stacks ask their children about several
// offers each, and the offers of a deep tree can multiply level by level; past the budget every node
// answers as if empty, so that no tree can keep the drawing busy for long. A widget's own tree needs a
// few hundred.
class LayoutBudget {
public:
    explicit LayoutBudget(int answers) : left_(answers) {}

    bool spend() { return left_ > 0 && --left_ >= 0; }
    bool exhausted() const { return left_ <= 0; }

private:
    int left_;
};

class LayoutNode {
public:
    explicit LayoutNode(LayoutBudget& budget) : budget_(budget) {}
    virtual ~LayoutNode() = default;

    // The size the node takes for `proposal`. Nested stacks ask the same questions many times, so the
    // latest answers are kept.
    Size sizeThatFits(Proposal proposal);

    // The baseline of the first line of text, from the node's top, at the size it takes for `proposal`.
    std::optional<double> firstBaseline(Proposal proposal);

    // Whether the node's ideal size along `axes` is within what `proposal` offers there, when it is offered
    // nothing along those axes and the rest of `proposal` along the others.
    virtual bool fitsWithin(Proposal proposal, platform::views::Axes axes);

    // Draws the node in `bounds`, a rectangle of the size it asked for.
    virtual void draw(cairo_t* cairo, Rect bounds) = 0;

    // A stack gives its flexible space to spacers only after its other children have theirs.
    virtual std::optional<double> spacerMinimum() const { return std::nullopt; }

    double layoutPriority = 0;

protected:
    virtual Size computeSize(Proposal proposal) = 0;
    virtual std::optional<double> computeFirstBaseline(Proposal proposal) = 0;

private:
    template <typename Answer>
    using Answers = std::vector<std::pair<Proposal, Answer>>;

    template <typename Answer, typename Compute>
    Answer remembered(Answers<Answer>& answers, Proposal proposal, Answer empty, Compute compute);

    LayoutBudget& budget_;
    Answers<Size> sizes_;
    Answers<std::optional<double>> baselines_;
};

}  // namespace widget_host
