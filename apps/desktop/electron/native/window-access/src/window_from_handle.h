#pragma once

#include <node_api.h>
#include <platform/appkit_windows.h>

namespace WindowAccess {

// The application's window the shell's handle names, or null for anything else.
platform::appkit::NSWindow* WindowFromHandle(napi_env env, napi_value handle);

}  // namespace WindowAccess
