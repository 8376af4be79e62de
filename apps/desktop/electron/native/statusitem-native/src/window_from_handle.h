#pragma once

#include <node_api.h>
#include <platform/appkit_windows.h>

namespace StatusItemNative {

// The application's window whose content view the handle names, or null. The handle's address is only
// compared with the application's own content views, never followed.
platform::appkit::NSWindow* WindowFromHandle(napi_env env, napi_value handle);

}  // namespace StatusItemNative
