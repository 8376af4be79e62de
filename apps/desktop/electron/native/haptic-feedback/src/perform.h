#pragma once

#include <node_api.h>

namespace HapticFeedback {

// perform(pattern): plays one of the trackpad's haptic patterns at once; whether the request was made.
napi_value Perform(napi_env env, napi_callback_info info);

}  // namespace HapticFeedback
