// The module's entry point. widget-link reports no Node-API version of its own: the host applies the one
// it gives every module that does not say.

#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>

#include <cstring>

#include "exportaciones.h"

namespace WidgetLink {
namespace {

using NodeApi::Fallback;
using NodeApi::neverThrows;

// Adds one export under its name. One the host cannot make is left out, and the others are still added:
// the shell tests for each export it uses.
void exportar(napi_env env, napi_value exports, const char* nombre, napi_callback funcion) {
    NodeApi::addFunction(env, exports, nombre, std::strlen(nombre), funcion);
}

}  // namespace

napi_value registrarModulo(napi_env env, napi_value exports) {
    exportar(env, exports, "reloadAll", neverThrows<recargarTodo, Fallback::undefined>);
    exportar(env, exports, "bundleIdentifier", neverThrows<identificadorDePaquete, Fallback::null>);
    exportar(env, exports, "groupContainerPath", neverThrows<rutaDelContenedor, Fallback::null>);
    exportar(env, exports, "supportsDesktopWidgets", neverThrows<admiteWidgetsDeEscritorio, Fallback::falseValue>);
    return exports;
}

}  // namespace WidgetLink

extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
    return WidgetLink::registrarModulo(env, exports);
}
