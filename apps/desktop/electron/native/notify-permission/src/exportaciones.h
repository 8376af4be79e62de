#pragma once

// The two exports of notify-permission, as the host calls them. Each reads no argument, waits a bounded
// time for the system's answer on the calling thread, and keeps nothing between calls.

#include <node_api.h>

namespace NotifyPermission {

// getStatus(): {status, showsInNotificationCenter, soundEnabled}, within about 2 seconds.
napi_value ObtenerEstado(napi_env env, napi_callback_info info);

// requestPermission(): {granted, asked}, within about 120 seconds.
napi_value PedirPermiso(napi_env env, napi_callback_info info);

}  // namespace NotifyPermission
