#include "window_from_handle.h"

#include <node_api_conventions/window_handle.h>

namespace StatusItemNative {

platform::appkit::NSWindow* WindowFromHandle(napi_env env, napi_value handle) {
    return NodeApi::windowFromHandle(env, handle);
}

}  // namespace StatusItemNative
