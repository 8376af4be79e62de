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

void setWindowAccessibilitySubrole(NSWindow& window, std::string_view subrole) {
    withApplication([&](SimulatedApplication&) { window.accessibilitySubrole = std::string(subrole); });
}

}  // namespace platform::appkit
