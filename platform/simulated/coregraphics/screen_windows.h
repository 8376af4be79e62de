#pragma once

// The window server's on-screen windows of every application, as the test-only control set them, front to
// back. Safe on any thread.

#include <platform/coregraphics.h>

#include <mutex>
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
    void replace(std::optional<std::vector<ScreenWindow>> windows);

    std::optional<std::vector<ScreenWindow>> windows() const;

    // As a new process finds the desktop: no window on screen.
    void reset();

private:
    mutable std::mutex mutex_;  // guards windows_
    std::optional<std::vector<ScreenWindow>> windows_ = std::vector<ScreenWindow>{};
};

}  // namespace platform::simulated
