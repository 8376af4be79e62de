#include <node_api_conventions/arguments.h>
#include <node_api_conventions/results.h>
#include <node_api_conventions/strings.h>
#include <platform/foundation.h>

#include "cadena.h"
#include "exportaciones.h"

namespace WidgetLink {

// The identifier is read whole, however long: a group's name has no length limit to cut it at.
napi_value rutaDelContenedor(napi_env env, napi_callback_info info) {
    const auto argumentos = NodeApi::readArguments<1>(env, info);
    if (!argumentos || !argumentos->has(0)) return NodeApi::nullValue(env);
    const auto grupo = NodeApi::readWholeString(env, argumentos->values[0]);
    if (!grupo) return NodeApi::nullValue(env);
    const auto ruta = platform::foundation::containerPathForSecurityApplicationGroupIdentifier(*grupo);
    return ruta ? cadena(env, *ruta) : NodeApi::nullValue(env);
}

}  // namespace WidgetLink
