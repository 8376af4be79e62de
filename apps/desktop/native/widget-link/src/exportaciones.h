#pragma once

// The four exports of widget-link, as the host calls them. None reads more than it needs, none keeps
// anything between calls, and each answers within the call.

#include <node_api.h>

namespace WidgetLink {

// reloadAll(): asks the system to reload every widget of the application; undefined.
napi_value recargarTodo(napi_env env, napi_callback_info info);

// bundleIdentifier(): the main bundle's identifier, or null.
napi_value identificadorDePaquete(napi_env env, napi_callback_info info);

// groupContainerPath(groupIdentifier): the application group's container folder, or null.
napi_value rutaDelContenedor(napi_env env, napi_callback_info info);

// supportsDesktopWidgets(): whether the system is macOS 14.0.0 or later.
napi_value admiteWidgetsDeEscritorio(napi_env env, napi_callback_info info);

}  // namespace WidgetLink
