// The application's windows. The simulated application opens none yet, so every window lookup finds
// nothing, as it would in an application whose windows are all closed.

#include <platform/appkit_windows.h>

namespace platform::appkit {

std::vector<NSWindow*> applicationWindows() {
    return {};
}

NSView* windowContentView(const NSWindow& /*window*/) {
    return nullptr;
}

}  // namespace platform::appkit
