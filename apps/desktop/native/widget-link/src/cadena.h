#pragma once

// Texts that widget-link answers with.

#include <node_api.h>

#include <string_view>

namespace WidgetLink {

// The text of the UTF-8 bytes, or null when the host cannot make it.
napi_value cadena(napi_env env, std::string_view texto);

}  // namespace WidgetLink
