#pragma once

// The layout nodes of a view tree, with the style each text inherits from the views around it and the
// colours of the appearance it is drawn in.
//
// The tree is cut to what a widget could ever show, so that a malformed one cannot exhaust the stack or the
// time of the drawing: views nested deeper than `maximumDepth` and the children of a stack or a link past
// `maximumChildren` (or alternatives of a choice) are left out.

#include <memory>

#include <platform/views.h>

#include "drawing/layout_node.h"
#include "drawing/palette.h"
#include "drawing/typesetter.h"

namespace widget_host {

inline constexpr int maximumDepth = 64;
inline constexpr std::size_t maximumChildren = 256;

// The nodes hold on to `budget` and `typesetter`, which must outlive them.
std::unique_ptr<LayoutNode> buildLayoutTree(const platform::views::View& root, LayoutBudget& budget,
                                            const Typesetter& typesetter, const Palette& palette);

}  // namespace widget_host
