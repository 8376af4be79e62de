// The application and its windows, as the test-only control set them up.

#include <platform/appkit_windows.h>

#include "appkit/simulated_application.h"

namespace platform::appkit {

using simulated::SimulatedApplication;
using simulated::withApplication;

std::vector<NSWindow*> applicationWindows() {
    return withApplication([](SimulatedApplication& application) {
        std::vector<NSWindow*> windows;
        for (const auto& window : application.windows()) windows.push_back(window.get());
        return windows;
    });
}

bool applicationIsActive() {
    return withApplication([](SimulatedApplication& application) { return application.active; });
}

NSWindow* applicationKeyWindow() {
    return withApplication([](SimulatedApplication& application) { return application.keyWindow(); });
}

std::string windowClassName(const NSWindow& window) {
    // The class chain never changes, so it needs no lock.
    return window.classChain.front();
}

bool windowIsPanel(const NSWindow& window) {
    return simulated::isKindOfClass(window.classChain, "NSPanel");
}

std::uint64_t windowStyleMask(const NSWindow& window) {
    return withApplication([&](SimulatedApplication&) { return window.styleMask; });
}

NSView* windowContentView(const NSWindow& window) {
    return withApplication([&](SimulatedApplication&) { return window.contentView.get(); });
}

void setWindowOpaque(NSWindow& window, bool opaque) {
    withApplication([&](SimulatedApplication&) { window.opaque = opaque; });
}

void invalidateWindowShadow(NSWindow& window) {
    withApplication([&](SimulatedApplication&) { ++window.shadowInvalidations; });
}

// Assigned into the text the window holds, so that setting a subrole again needs no new allocation.
void setWindowAccessibilitySubrole(NSWindow& window, std::string_view subrole) {
    withApplication([&](SimulatedApplication&) {
        if (window.accessibilitySubrole) {
            window.accessibilitySubrole->assign(subrole);
        } else {
            window.accessibilitySubrole.emplace(subrole);
        }
    });
}

}  // namespace platform::appkit
