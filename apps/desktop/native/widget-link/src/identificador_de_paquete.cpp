#include <node_api_conventions/results.h>
#include <platform/foundation.h>

#include <string>
#include <variant>

#include "cadena.h"
#include "exportaciones.h"

namespace WidgetLink {

// The identifier is the main bundle's Info.plist text under CFBundleIdentifier; a value of any other kind
// identifies nothing.
napi_value identificadorDePaquete(napi_env env, napi_callback_info /*info*/) {
    const auto valor = platform::foundation::mainBundleObjectForInfoDictionaryKey("CFBundleIdentifier");
    const auto* identificador = valor ? std::get_if<std::string>(&*valor) : nullptr;
    return identificador ? cadena(env, *identificador) : NodeApi::nullValue(env);
}

}  // namespace WidgetLink
