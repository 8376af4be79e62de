#include <node_api_conventions/arguments.h>
#include <node_api_conventions/results.h>
#include <node_api_conventions/strings.h>
#include <platform/appkit_windows.h>

#include <cstddef>

#include "exports.h"
#include "window_from_handle.h"

namespace WindowAccess {
namespace {

// Subroles are short names ("AXStandardWindow", "AXFloatingWindow"): a read of at most 62 bytes holds any of
// them, and a longer text is cut at a character's end.
constexpr std::size_t kSubroleBufferSize = 63;

// The subrole is taken as given: the system does not check it against its own list either.
bool setSubrole(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<2>(env, info);
    if (!arguments || arguments->passed < 2) return false;
    auto* window = WindowFromHandle(env, arguments->values[0]);
    if (window == nullptr) return false;
    const auto subrole = NodeApi::readFixedString(env, arguments->values[1], kSubroleBufferSize);
    if (!subrole) return false;
    platform::appkit::setWindowAccessibilitySubrole(*window, *subrole);
    return true;
}

}  // namespace

napi_value SetAccessibilitySubrole(napi_env env, napi_callback_info info) {
    return NodeApi::booleanValue(env, setSubrole(env, info));
}

}  // namespace WindowAccess
