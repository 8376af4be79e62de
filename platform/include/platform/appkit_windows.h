#pragma once

// AppKit's windows as the application holds them: its window list and each window's content view.

#include <vector>

namespace platform::appkit {

// Owned by the application; a pointer stays valid while its window is open. Only the application's main
// thread may use them.
class NSWindow;
class NSView;

// The application's windows (`NSApp.windows`), in the system's order; empty when it has none. Main thread
// only.
std::vector<NSWindow*> applicationWindows();

// The window's content view (`contentView`), or null when it has none. Main thread only.
NSView* windowContentView(const NSWindow& window);

}  // namespace platform::appkit
