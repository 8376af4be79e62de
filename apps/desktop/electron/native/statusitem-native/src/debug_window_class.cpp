#include <node_api_conventions/arguments.h>
#include <node_api_conventions/results.h>
#include <platform/appkit_windows.h>

#include <cstdint>

#include "exports.h"
#include "window_from_handle.h"

namespace StatusItemNative {

namespace appkit = platform::appkit;

napi_value DebugWindowClass(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<1>(env, info);
    if (!arguments || !arguments->has(0)) return NodeApi::nullValue(env);
    const auto* window = WindowFromHandle(env, arguments->values[0]);
    if (window == nullptr) return NodeApi::nullValue(env);
    const auto styleMask = appkit::windowStyleMask(*window);
    const bool nonActivating = (styleMask & appkit::NSWindowStyleMaskNonactivatingPanel) != 0;
    return NodeApi::objectValue(env,
                                {
                                    {"className", NodeApi::stringValue(env, appkit::windowClassName(*window))},
                                    {"isPanel", NodeApi::booleanValue(env, appkit::windowIsPanel(*window))},
                                    {"styleMask", NodeApi::uint32Value(env, static_cast<std::uint32_t>(styleMask))},
                                    {"nonActivating", NodeApi::booleanValue(env, nonActivating)},
                                });
}

}  // namespace StatusItemNative
