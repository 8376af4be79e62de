// The windows are walked front to back. Windows above or below the normal level (menus, the Dock, panels of
// the system) and invisible ones do not count as being in front; the first one that does decides, unless it
// belongs to an application that cannot be activated (an accessory or background one, or one that has
// quit), which is passed over.
//
// A description may lack a key. A window whose description lacks the key a test needs cannot pass that
// test, so it is skipped like a window that fails it.

#include "frontmost_other_app.h"

#include <platform/coregraphics.h>
#include <platform/process_info.h>

#include <cstdint>
#include <limits>

namespace WindowAccess {
namespace {

using platform::appkit::NSApplicationActivationPolicy;
using platform::appkit::NSRunningApplication;
using platform::coregraphics::CGWindowDescription;

// On-screen windows only, without the desktop's own (its picture, its icons).
constexpr std::uint32_t kListOptions = platform::coregraphics::kCGWindowListOptionOnScreenOnly |
                                       platform::coregraphics::kCGWindowListExcludeDesktopElements;

bool isOrdinaryVisibleWindow(const CGWindowDescription& window) {
    const auto layer = window.number(platform::coregraphics::kCGWindowLayer);
    const auto alpha = window.number(platform::coregraphics::kCGWindowAlpha);
    return layer && *layer == 0 && alpha && *alpha > 0;
}

// The owner's process identifier; nothing for a number that cannot be one.
std::optional<std::int32_t> ownerOf(const CGWindowDescription& window) {
    const auto owner = window.number(platform::coregraphics::kCGWindowOwnerPID);
    // Written so that NaN fails the range test too: only then is the conversion defined.
    if (!owner ||
        !(*owner >= std::numeric_limits<std::int32_t>::min() && *owner <= std::numeric_limits<std::int32_t>::max()) ||
        *owner != static_cast<std::int32_t>(*owner)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*owner);
}

std::optional<NSRunningApplication> activatableApplication(std::int32_t processIdentifier) {
    auto application = platform::appkit::runningApplicationWithProcessIdentifier(processIdentifier);
    if (!application || application->terminated ||
        application->activationPolicy != NSApplicationActivationPolicy::regular) {
        return std::nullopt;
    }
    return application;
}

}  // namespace

std::optional<NSRunningApplication> FrontmostOtherApp() {
    const auto windows =
        platform::coregraphics::CGWindowListCopyWindowInfo(kListOptions, platform::coregraphics::kCGNullWindowID);
    if (!windows) return std::nullopt;
    const auto ownProcess = platform::foundation::processIdentifier();
    for (const auto& window : *windows) {
        if (!isOrdinaryVisibleWindow(window)) continue;
        const auto owner = ownerOf(window);
        if (!owner) continue;
        // The shell's own window is in front: no other application is.
        if (*owner == ownProcess) return std::nullopt;
        if (auto application = activatableApplication(*owner)) return application;
    }
    return std::nullopt;
}

}  // namespace WindowAccess
