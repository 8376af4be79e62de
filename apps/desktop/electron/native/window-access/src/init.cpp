// The module's entry points: the registration and the Node-API version it is built for.

#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>

#include "exports.h"

namespace WindowAccess {

using NodeApi::Fallback;
using NodeApi::neverThrows;

// In the order the shell sees them.
constexpr NodeApi::NamedFunction kExports[] = {
    {"setAccessibilitySubrole", neverThrows<SetAccessibilitySubrole, Fallback::falseValue>},
    {"returnActivationToFrontApp", neverThrows<ReturnActivationToFrontApp, Fallback::falseValue>},
};

napi_value Init(napi_env env, napi_value exports) {
    NodeApi::addFunctions(env, exports, kExports);
    return exports;
}

}  // namespace WindowAccess

ORVELA_NODE_API_MODULE(WindowAccess::Init)
