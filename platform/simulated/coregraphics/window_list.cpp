// The window list over the simulated screen. Every window the control sets is on screen, so the on-screen
// option selects them all; the simulated window server numbers no window, so it cannot answer a list
// relative to one.

#include <platform/coregraphics.h>

#include "coregraphics/screen_windows.h"
#include "foundation/autorelease_pool.h"

namespace platform::simulated {

ScreenWindows& ScreenWindows::instance() {
    static ScreenWindows windows;
    return windows;
}

void ScreenWindows::replace(const std::optional<std::vector<ScreenWindow>>& windows) {
    coregraphics::CGWindowList all;
    coregraphics::CGWindowList withoutDesktopElements;
    if (windows) {
        std::vector<coregraphics::CGWindowDescription> every;
        std::vector<coregraphics::CGWindowDescription> applications;
        for (const auto& window : *windows) {
            every.push_back(window.description);
            if (!window.desktopElement) applications.push_back(window.description);
        }
        all = std::make_shared<const std::vector<coregraphics::CGWindowDescription>>(std::move(every));
        withoutDesktopElements =
            std::make_shared<const std::vector<coregraphics::CGWindowDescription>>(std::move(applications));
    }
    desktopLock().withLock([&] {
        all_ = std::move(all);
        withoutDesktopElements_ = std::move(withoutDesktopElements);
    });
}

coregraphics::CGWindowList ScreenWindows::descriptions(bool withDesktopElements) const {
    return desktopLock().withLock([&] { return withDesktopElements ? all_ : withoutDesktopElements_; });
}

void ScreenWindows::reset() {
    replace(std::vector<ScreenWindow>{});
}

}  // namespace platform::simulated

namespace platform::coregraphics {

CGWindowList CGWindowListCopyWindowInfo(std::uint32_t options, CGWindowID /*relativeToWindow*/) {
    constexpr auto relativeToAWindow = kCGWindowListOptionOnScreenAboveWindow | kCGWindowListOptionOnScreenBelowWindow |
                                       kCGWindowListOptionIncludingWindow;
    if ((options & relativeToAWindow) != 0) return nullptr;
    return simulated::ScreenWindows::instance().descriptions((options & kCGWindowListExcludeDesktopElements) == 0);
}

}  // namespace platform::coregraphics
