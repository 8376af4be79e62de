#pragma once

// Making the values a call answers with. They belong to the host. A maker the host fails gives a null
// napi_value, which JavaScript receives as undefined, so a result is never an exception.

#include <node_api.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace NodeApi {

napi_value undefinedValue(napi_env env);
napi_value nullValue(napi_env env);
napi_value booleanValue(napi_env env, bool value);
napi_value uint32Value(napi_env env, std::uint32_t value);

// The text of the UTF-8 bytes, or JavaScript's null when the host cannot make it.
napi_value stringValue(napi_env env, std::string_view utf8);

// A plain object with these properties in this order, each its own, as an assignment makes them (writable,
// enumerable, configurable); a property the host does not take, or whose value it could not make, is left
// out. Nothing on Object.prototype runs. JavaScript's null when the host cannot make the object.
napi_value objectValue(napi_env env, std::initializer_list<std::pair<const char*, napi_value>> properties);

}  // namespace NodeApi
