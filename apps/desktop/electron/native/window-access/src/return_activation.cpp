#include <node_api_conventions/arguments.h>
#include <node_api_conventions/results.h>
#include <platform/appkit.h>
#include <platform/appkit_windows.h>
#include <platform/process_info.h>

#include "exports.h"
#include "frontmost_other_app.h"
#include "window_from_handle.h"

namespace WindowAccess {
namespace {

using platform::appkit::NSRunningApplication;

// From macOS 14 an application is no longer activated against the will of the active one: the active one
// yields first, and the other then asks without forcing its way in.
bool handActivationTo(const NSRunningApplication& application) {
    if (platform::foundation::isOperatingSystemAtLeastVersion({14, 0, 0})) {
        platform::appkit::yieldActivationToApplication(application);
        return platform::appkit::activateApplication(application, 0);
    }
    return platform::appkit::activateApplication(application, platform::appkit::NSApplicationActivateIgnoringOtherApps);
}

// Only while the window is where the user's keyboard is is there activation to hand back.
bool returnActivation(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<1>(env, info);
    if (!arguments || arguments->passed < 1) return false;
    auto* window = WindowFromHandle(env, arguments->values[0]);
    if (window == nullptr) return false;
    if (!platform::appkit::applicationIsActive() || platform::appkit::applicationKeyWindow() != window) return false;
    const auto application = FrontmostOtherApp();
    return application && handActivationTo(*application);
}

}  // namespace

napi_value ReturnActivationToFrontApp(napi_env env, napi_callback_info info) {
    return NodeApi::booleanValue(env, returnActivation(env, info));
}

}  // namespace WindowAccess
