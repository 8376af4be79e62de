#include <node_api_conventions/results.h>
#include <platform/appkit_windows.h>

#include "exports.h"

namespace StatusItemNative {

napi_value IsApplicationActive(napi_env env, napi_callback_info /*info*/) {
    return NodeApi::booleanValue(env, platform::appkit::applicationIsActive());
}

}  // namespace StatusItemNative
