#include "find_subview.h"

#include <vector>

namespace StatusItemNative {

namespace {

using platform::appkit::NSView;

// Walks with a list of views still to visit rather than by recursion, so that no depth of tree can exhaust
// the stack.
template <typename Matches>
NSView* findFirst(NSView& root, const Matches& matches) {
    std::vector<NSView*> pending{&root};
    while (!pending.empty()) {
        NSView* view = pending.back();
        pending.pop_back();
        if (matches(*view)) return view;
        const auto subviews = platform::appkit::viewSubviews(*view);
        // Pushed last to first, so that the first subview is visited next.
        pending.insert(pending.end(), subviews.rbegin(), subviews.rend());
    }
    return nullptr;
}

}  // namespace

NSView* FindSubviewOfClassNamed(NSView& view, std::string_view className) {
    return findFirst(view, [&](NSView& candidate) { return platform::appkit::viewClassName(candidate) == className; });
}

NSView* FindVisualEffectView(NSView& view) {
    return findFirst(view,
                     [](NSView& candidate) { return platform::appkit::viewAsVisualEffectView(candidate) != nullptr; });
}

}  // namespace StatusItemNative
