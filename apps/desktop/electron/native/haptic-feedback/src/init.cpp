// The module's entry points: the registration and the Node-API version it is built for.

#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>

#include <cstdint>

#include "perform.h"

namespace HapticFeedback {

// `perform` is defined as a method, so the shell cannot replace or delete it.
napi_value Init(napi_env env, napi_value exports) {
    NodeApi::defineMethod(env, exports, "perform", NodeApi::neverThrows<Perform, NodeApi::Fallback::falseValue>);
    return exports;
}

}  // namespace HapticFeedback

extern "C" NAPI_MODULE_EXPORT std::int32_t node_api_module_get_api_version_v1() {
    return NodeApi::kModuleApiVersion;
}

extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
    return HapticFeedback::Init(env, exports);
}
