#pragma once

// The two exports of window-access, as the host calls them. Neither keeps anything between calls.

#include <node_api.h>

namespace WindowAccess {

// setAccessibilitySubrole(handle, subrole): sets the subrole the window reports to assistive software;
// whether it was set.
napi_value SetAccessibilitySubrole(napi_env env, napi_callback_info info);

// returnActivationToFrontApp(handle): while the window is the active application's key window, hands
// activation to the frontmost other regular application; whether that application accepted it.
napi_value ReturnActivationToFrontApp(napi_env env, napi_callback_info info);

}  // namespace WindowAccess
