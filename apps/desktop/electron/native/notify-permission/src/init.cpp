// The module's entry points: the registration and the Node-API version it is built for.

#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>

#include <cstdint>
#include <cstring>

#include "exportaciones.h"

namespace NotifyPermission {
namespace {

using NodeApi::Fallback;
using NodeApi::neverThrows;

struct Exportacion {
    const char* nombre;
    napi_callback funcion;
};

constexpr Exportacion kExportaciones[] = {
    {"getStatus", neverThrows<ObtenerEstado, Fallback::null>},
    {"requestPermission", neverThrows<PedirPermiso, Fallback::null>},
};

}  // namespace

// An export the host cannot make is left out and the other is still added: the shell tests for each
// export it uses.
napi_value Init(napi_env env, napi_value exports) {
    for (const auto& [nombre, funcion] : kExportaciones) {
        NodeApi::addFunction(env, exports, nombre, std::strlen(nombre), funcion);
    }
    return exports;
}

}  // namespace NotifyPermission

extern "C" NAPI_MODULE_EXPORT std::int32_t node_api_module_get_api_version_v1() {
    return NodeApi::kModuleApiVersion;
}

extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
    return NotifyPermission::Init(env, exports);
}
