#pragma once

// The boundary between a module's C++ and the host: no exception ever crosses it, and each call has an
// autorelease pool of its own.

#include <node_api.h>
#include <platform/foundation.h>

namespace NodeApi {

// What a call answers when it cannot finish.
enum class Fallback { undefined, null, falseValue };

napi_value fallbackValue(napi_env env, Fallback fallback);

// The callback to register for `Body`. An exception that escapes `Body` (only running out of memory can
// throw there) would end the process inside the host; instead the call answers `fallback`, as any other
// failure of the call does. Each call runs in an autorelease pool of its own: the host's thread may call
// again and again without turning a run loop that would drain one.
template <napi_value (*Body)(napi_env, napi_callback_info), Fallback fallback>
napi_value neverThrows(napi_env env, napi_callback_info info) noexcept {
    const platform::foundation::AutoreleasePool pool;
    try {
        return Body(env, info);
    } catch (...) {
        return fallbackValue(env, fallback);
    }
}

}  // namespace NodeApi
