// The module's entry points: the registration and the Node-API version it is built for.

#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>

#include <cstdint>
#include <cstring>

#include "exports.h"

namespace WindowAccess {

using NodeApi::Fallback;
using NodeApi::neverThrows;

struct Export {
    const char* name;
    napi_callback callback;
};

// In the order the shell sees them.
constexpr Export kExports[] = {
    {"setAccessibilitySubrole", neverThrows<SetAccessibilitySubrole, Fallback::falseValue>},
    {"returnActivationToFrontApp", neverThrows<ReturnActivationToFrontApp, Fallback::falseValue>},
};

// An export the host cannot make is left out and the other is still added: the shell tests for each
// export it uses.
napi_value Init(napi_env env, napi_value exports) {
    for (const auto& [name, callback] : kExports) {
        NodeApi::addFunction(env, exports, name, std::strlen(name), callback);
    }
    return exports;
}

}  // namespace WindowAccess

extern "C" NAPI_MODULE_EXPORT std::int32_t node_api_module_get_api_version_v1() {
    return NodeApi::kModuleApiVersion;
}

extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
    return WindowAccess::Init(env, exports);
}
