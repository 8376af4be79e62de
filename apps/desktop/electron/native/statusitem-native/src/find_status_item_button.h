#pragma once

#include <platform/appkit_windows.h>

namespace StatusItemNative {

// The button of the application's status item: in the first window, in the system's order, whose class
// name holds "StatusBar", its content view when that is a button, else the first "NSStatusBarButton"
// under it that is a button. Null when no window has one.
platform::appkit::NSButton* FindStatusItemButton();

}  // namespace StatusItemNative
