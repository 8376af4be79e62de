#include "cadena.h"

#include <node_api_conventions/results.h>

namespace WidgetLink {

napi_value cadena(napi_env env, std::string_view texto) {
    return NodeApi::stringValue(env, texto);
}

}  // namespace WidgetLink
