// The module's entry points: the registration and the Node-API version it is built for.

#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>

#include "perform.h"

namespace HapticFeedback {

// `perform` is defined as a method, so the shell cannot replace or delete it.
napi_value Init(napi_env env, napi_value exports) {
    NodeApi::defineMethod(env, exports, "perform", NodeApi::neverThrows<Perform, NodeApi::Fallback::falseValue>);
    return exports;
}

}  // namespace HapticFeedback

ORVELA_NODE_API_MODULE(HapticFeedback::Init)
