// The module's entry points: the registration and the Node-API version it is built for.

#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>

#include "exports.h"

namespace StatusItemNative {

namespace {

using NodeApi::Fallback;
using NodeApi::neverThrows;

constexpr NodeApi::NamedFunction exportTable[] = {
    {"styleStatusItemTitle", neverThrows<StyleStatusItemTitle, Fallback::falseValue>},
    {"applyPanelChrome", neverThrows<ApplyPanelChrome, Fallback::falseValue>},
    {"isApplicationActive", neverThrows<IsApplicationActive, Fallback::falseValue>},
    {"debugStatusItemTitle", neverThrows<DebugStatusItemTitle, Fallback::null>},
    {"debugWindowClass", neverThrows<DebugWindowClass, Fallback::null>},
};

}  // namespace

napi_value Init(napi_env env, napi_value exports) {
    NodeApi::addFunctions(env, exports, exportTable);
    return exports;
}

}  // namespace StatusItemNative

ORVELA_NODE_API_MODULE(StatusItemNative::Init)
