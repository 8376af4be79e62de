#pragma once

// The window server's on-screen windows of every application, as the test-only control set them, front to
// back. Safe on any thread: the desktop's lock guards them.

#include <platform/coregraphics.h>

#include <memory>
#include <optional>
#include <vector>

namespace platform::simulated {

struct ScreenWindow {
    coregraphics::CGWindowDescription description;
    bool desktopElement = false;  // part of the desktop itself (its picture, its icons), not an application's window
};

class ScreenWindows {
public:
    static ScreenWindows& instance();

    // The windows from now on; nothing makes the window server unable to give its list.
    void replace(const std::optional<std::vector<ScreenWindow>>& windows);

    // The descriptions of the windows, or of those that are not desktop elements; null while the window
    // server cannot give its list. Made when the windows are replaced, so that each ask is a shared copy.
    coregraphics::CGWindowList descriptions(bool withDesktopElements) const;

    // As a new process finds the desktop: no window on screen.
    void reset();

private:
    coregraphics::CGWindowList all_ = std::make_shared<const std::vector<coregraphics::CGWindowDescription>>();
    coregraphics::CGWindowList withoutDesktopElements_ = all_;
};

}  // namespace platform::simulated
