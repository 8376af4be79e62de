// The window list over the simulated screen. Every window the control sets is on screen, so the on-screen
// option selects them all; the simulated window server numbers no window, so it cannot answer a list
// relative to one.

#include <platform/coregraphics.h>

#include "coregraphics/screen_windows.h"

namespace platform::simulated {

ScreenWindows& ScreenWindows::instance() {
    static ScreenWindows windows;
    return windows;
}

void ScreenWindows::replace(std::optional<std::vector<ScreenWindow>> windows) {
    const std::scoped_lock lock(mutex_);
    windows_ = std::move(windows);
}

std::optional<std::vector<ScreenWindow>> ScreenWindows::windows() const {
    const std::scoped_lock lock(mutex_);
    return windows_;
}

void ScreenWindows::reset() {
    replace(std::vector<ScreenWindow>{});
}

}  // namespace platform::simulated

namespace platform::coregraphics {

std::optional<std::vector<CGWindowDescription>> CGWindowListCopyWindowInfo(std::uint32_t options,
                                                                           CGWindowID /*relativeToWindow*/) {
    constexpr auto relativeToAWindow = kCGWindowListOptionOnScreenAboveWindow | kCGWindowListOptionOnScreenBelowWindow |
                                       kCGWindowListOptionIncludingWindow;
    if ((options & relativeToAWindow) != 0) return std::nullopt;
    const auto windows = simulated::ScreenWindows::instance().windows();
    if (!windows) return std::nullopt;
    const bool excludeDesktopElements = (options & kCGWindowListExcludeDesktopElements) != 0;
    std::vector<CGWindowDescription> descriptions;
    for (const auto& window : *windows) {
        if (!(excludeDesktopElements && window.desktopElement)) descriptions.push_back(window.description);
    }
    return descriptions;
}

}  // namespace platform::coregraphics
