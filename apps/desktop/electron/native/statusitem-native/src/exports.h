#pragma once

// The five exports of statusitem-native, as the host calls them. None keeps anything between calls: each
// finds the status item or the window it works on afresh.

#include <node_api.h>

namespace StatusItemNative {

// styleStatusItemTitle(colour?): restyles the status item's title; false when there is no status item.
napi_value StyleStatusItemTitle(napi_env env, napi_callback_info info);

// applyPanelChrome(handle, radius?): rounded, non-opaque chrome with an active vibrancy background;
// false when the handle names no window.
napi_value ApplyPanelChrome(napi_env env, napi_callback_info info);

// isApplicationActive(): whether the application is the active one.
napi_value IsApplicationActive(napi_env env, napi_callback_info info);

// debugStatusItemTitle(): {text, color, font} of the status item's title, or null.
napi_value DebugStatusItemTitle(napi_env env, napi_callback_info info);

// debugWindowClass(handle): {className, isPanel, styleMask, nonActivating} of the window, or null.
napi_value DebugWindowClass(napi_env env, napi_callback_info info);

}  // namespace StatusItemNative
