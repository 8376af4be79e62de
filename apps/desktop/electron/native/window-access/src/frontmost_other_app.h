#pragma once

#include <platform/appkit.h>

#include <optional>

namespace WindowAccess {

// The regular application that owns the frontmost ordinary on-screen window, unless that window is one of
// this process's own; nothing when there is none or the window list cannot be had.
std::optional<platform::appkit::NSRunningApplication> FrontmostOtherApp();

}  // namespace WindowAccess
