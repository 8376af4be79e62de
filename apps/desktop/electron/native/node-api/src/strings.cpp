#include "node_api_conventions/strings.h"

#include <array>

namespace NodeApi {

namespace {

// Buffers up to this size are the modules' fixed ones (names, colours, subroles), read on the stack: the text
// is then copied out once, and a short one needs no allocation at all.
constexpr std::size_t kStackBufferSize = 64;

std::optional<std::string> readIntoStack(napi_env env, napi_value value, std::size_t bufferSize) {
    std::array<char, kStackBufferSize> buffer{};
    std::size_t written = 0;
    if (napi_get_value_string_utf8(env, value, buffer.data(), bufferSize, &written) != napi_ok || written == 0) {
        return std::nullopt;
    }
    return std::string(buffer.data(), written);
}

}  // namespace

std::optional<std::string> readFixedString(napi_env env, napi_value value, std::size_t bufferSize) {
    if (bufferSize <= kStackBufferSize) return readIntoStack(env, value, bufferSize);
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
