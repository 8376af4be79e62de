#include "node_api_conventions/window_handle.h"

#include <cstring>

namespace NodeApi {

std::optional<std::uint64_t> contentViewAddress(napi_env env, napi_value handle) {
    bool isBuffer = false;
    if (napi_is_buffer(env, handle, &isBuffer) != napi_ok || !isBuffer) return std::nullopt;
    void* data = nullptr;
    std::size_t length = 0;
    std::uint64_t address = 0;
    if (napi_get_buffer_info(env, handle, &data, &length) != napi_ok || length < sizeof(address)) return std::nullopt;
    std::memcpy(&address, data, sizeof(address));
    if (address == 0) return std::nullopt;
    return address;
}

platform::appkit::NSWindow* windowFromHandle(napi_env env, napi_value handle) {
    const auto address = contentViewAddress(env, handle);
    if (!address) return nullptr;
    for (auto* window : platform::appkit::applicationWindows()) {
        const auto* view = platform::appkit::windowContentView(*window);
        if (view != nullptr && reinterpret_cast<std::uintptr_t>(view) == *address) return window;
    }
    return nullptr;
}

}  // namespace NodeApi
