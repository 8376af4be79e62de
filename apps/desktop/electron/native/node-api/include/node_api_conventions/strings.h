#pragma once

// Reading texts from JavaScript as UTF-8. A JavaScript text that UTF-8 cannot hold as it is (a lone
// surrogate) arrives with U+FFFD in its place: the host repairs it, nothing is refused.

#include <node_api.h>

#include <cstddef>
#include <optional>
#include <string>

namespace NodeApi {

// The text read into a zeroed buffer of `bufferSize` bytes (at least 1): the host writes at most
// bufferSize − 1 bytes of it, never part of a character, then a NUL. Nothing when the value is not a text
// or no byte was read.
std::optional<std::string> readFixedString(napi_env env, napi_value value, std::size_t bufferSize);

// The whole text, however long: its byte length is asked first, then it is read into a buffer one byte
// longer. Nothing when the value is not a text or is empty.
std::optional<std::string> readWholeString(napi_env env, napi_value value);

}  // namespace NodeApi
