// The module's entry points: the registration and the Node-API version it is built for.

#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>

#include <cstdint>

#include "exports.h"

namespace StatusItemNative {

namespace {

using NodeApi::Fallback;
using NodeApi::neverThrows;

struct Export {
    const char* name;
    napi_callback callback;
};

constexpr Export exportTable[] = {
    {"styleStatusItemTitle", neverThrows<StyleStatusItemTitle, Fallback::falseValue>},
    {"applyPanelChrome", neverThrows<ApplyPanelChrome, Fallback::falseValue>},
    {"isApplicationActive", neverThrows<IsApplicationActive, Fallback::falseValue>},
    {"debugStatusItemTitle", neverThrows<DebugStatusItemTitle, Fallback::null>},
    {"debugWindowClass", neverThrows<DebugWindowClass, Fallback::null>},
};

}  // namespace

// An export the host cannot make is left out and the others are still added: the shell tests for each
// export it uses.
napi_value Init(napi_env env, napi_value exports) {
    for (const auto& entry : exportTable) {
        NodeApi::addFunction(env, exports, entry.name, NAPI_AUTO_LENGTH, entry.callback);
    }
    return exports;
}

}  // namespace StatusItemNative

extern "C" NAPI_MODULE_EXPORT std::int32_t node_api_module_get_api_version_v1() {
    return NodeApi::kModuleApiVersion;
}

extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
    return StatusItemNative::Init(env, exports);
}
