#pragma once

// Searches of a view tree: depth first, each view before its subviews, subviews back to front; the first
// match wins, however deep.

#include <platform/appkit_windows.h>

#include <string_view>

namespace StatusItemNative {

// The first view whose runtime class name is exactly `className`, or null.
platform::appkit::NSView* FindSubviewOfClassNamed(platform::appkit::NSView& view, std::string_view className);

// The first visual-effect view (`NSVisualEffectView` or a subclass), or null.
platform::appkit::NSView* FindVisualEffectView(platform::appkit::NSView& view);

}  // namespace StatusItemNative
