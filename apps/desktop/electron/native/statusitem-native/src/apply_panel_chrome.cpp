#include <node_api_conventions/arguments.h>
#include <node_api_conventions/results.h>
#include <platform/appkit_windows.h>

#include "exports.h"
#include "find_subview.h"
#include "window_from_handle.h"

namespace StatusItemNative {

namespace {

namespace appkit = platform::appkit;

constexpr double defaultCornerRadius = 12.0;

// The radius the caller asked for, when it is a number of 0 or more; NaN and negative ones keep the default.
double cornerRadius(napi_env env, const NodeApi::Arguments<2>& arguments) {
    double requested = 0;
    if (arguments.has(1) && napi_get_value_double(env, arguments.values[1], &requested) == napi_ok && requested >= 0) {
        return requested;
    }
    return defaultCornerRadius;
}

void roundCorners(appkit::NSView& view, double radius) {
    appkit::setViewWantsLayer(view, true);
    if (auto* layer = appkit::viewLayer(view)) {
        appkit::setLayerCornerRadius(*layer, radius);
        appkit::setLayerMasksToBounds(*layer, true);
    }
}

// The vibrancy stays active even while the window is not, so the panel looks the same either way.
void roundContent(appkit::NSView& contentView, double radius) {
    roundCorners(contentView, radius);
    auto* effectView = FindVisualEffectView(contentView);
    if (effectView == nullptr) return;
    roundCorners(*effectView, radius);
    appkit::setVisualEffectState(*appkit::viewAsVisualEffectView(*effectView), appkit::NSVisualEffectState::active);
}

}  // namespace

napi_value ApplyPanelChrome(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<2>(env, info);
    if (!arguments || !arguments->has(0)) return NodeApi::booleanValue(env, false);
    auto* window = WindowFromHandle(env, arguments->values[0]);
    const double radius = cornerRadius(env, *arguments);
    if (window == nullptr) return NodeApi::booleanValue(env, false);
    if (auto* contentView = appkit::windowContentView(*window)) roundContent(*contentView, radius);
    // A shadow is drawn from the window's shape, which the rounded corners just changed.
    appkit::setWindowOpaque(*window, false);
    appkit::invalidateWindowShadow(*window);
    return NodeApi::booleanValue(env, true);
}

}  // namespace StatusItemNative
