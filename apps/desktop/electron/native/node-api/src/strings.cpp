#include "node_api_conventions/strings.h"

namespace NodeApi {

std::optional<std::string> readFixedString(napi_env env, napi_value value, std::size_t bufferSize) {
    std::string buffer(bufferSize, '\0');
    std::size_t written = 0;
    if (napi_get_value_string_utf8(env, value, buffer.data(), bufferSize, &written) != napi_ok || written == 0) {
        return std::nullopt;
    }
    buffer.resize(written);
    return buffer;
}

std::optional<std::string> readWholeString(napi_env env, napi_value value) {
    std::size_t length = 0;
    if (napi_get_value_string_utf8(env, value, nullptr, 0, &length) != napi_ok || length == 0) return std::nullopt;
    return readFixedString(env, value, length + 1);
}

}  // namespace NodeApi
