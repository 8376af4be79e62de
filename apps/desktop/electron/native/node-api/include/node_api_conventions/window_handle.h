#pragma once

// Window handles: how the shell names one of its windows to a module. A handle is a Buffer of at least 8
// bytes whose first 8 hold the address of the window's content view, in the machine's byte order.

#include <node_api.h>
#include <platform/appkit_windows.h>

#include <cstdint>
#include <optional>

namespace NodeApi {

// The content view's address the handle holds; nothing when the value is not a Buffer, holds fewer than
// 8 bytes, or holds the null address.
std::optional<std::uint64_t> contentViewAddress(napi_env env, napi_value handle);

// The application's window whose content view is at the handle's address, or null. The address is only
// compared with the content views of the application's own windows, never followed: a handle that names
// anything else (a window since closed, a stray number) is no window, not a crash. Main thread only.
platform::appkit::NSWindow* windowFromHandle(napi_env env, napi_value handle);

}  // namespace NodeApi
