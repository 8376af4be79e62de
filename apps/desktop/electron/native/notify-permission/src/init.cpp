// The module's entry points: the registration and the Node-API version it is built for.

#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>

#include "exportaciones.h"

namespace NotifyPermission {
namespace {

using NodeApi::Fallback;
using NodeApi::neverThrows;

constexpr NodeApi::NamedFunction kExportaciones[] = {
    {"getStatus", neverThrows<ObtenerEstado, Fallback::null>},
    {"requestPermission", neverThrows<PedirPermiso, Fallback::null>},
};

}  // namespace

napi_value Init(napi_env env, napi_value exports) {
    NodeApi::addFunctions(env, exports, kExportaciones);
    return exports;
}

}  // namespace NotifyPermission

ORVELA_NODE_API_MODULE(NotifyPermission::Init)
