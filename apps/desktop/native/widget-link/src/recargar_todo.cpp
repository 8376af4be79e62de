#include <node_api_conventions/results.h>
#include <platform/widget_center.h>

#include "exportaciones.h"

namespace WidgetLink {

napi_value recargarTodo(napi_env env, napi_callback_info /*info*/) {
    platform::widgetkit::reloadAllTimelines();
    return NodeApi::undefinedValue(env);
}

}  // namespace WidgetLink
