#include "find_subview.h"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

namespace StatusItemNative {

namespace {

using platform::appkit::NSView;

// Walks with a list of views still to visit rather than by recursion, so that no depth of tree can exhaust
// the stack. The list starts in room on the stack, which a panel's few views never outgrow.
template <typename Matches>
NSView* findFirst(NSView& root, const Matches& matches) {
    std::array<std::byte, 512> room;
    std::pmr::monotonic_buffer_resource arena(room.data(), room.size());
    std::pmr::vector<NSView*> pending({&root}, &arena);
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
