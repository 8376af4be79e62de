#include <node_api_conventions/results.h>
#include <platform/process_info.h>

#include "exportaciones.h"

namespace WidgetLink {

// Desktop widgets came with macOS 14.
napi_value admiteWidgetsDeEscritorio(napi_env env, napi_callback_info /*info*/) {
    return NodeApi::booleanValue(env, platform::foundation::isOperatingSystemAtLeastVersion({14, 0, 0}));
}

}  // namespace WidgetLink
