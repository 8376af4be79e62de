#include "node_api_conventions/results.h"

namespace NodeApi {

napi_value undefinedValue(napi_env env) {
    napi_value result = nullptr;
    napi_get_undefined(env, &result);
    return result;
}

napi_value nullValue(napi_env env) {
    napi_value result = nullptr;
    napi_get_null(env, &result);
    return result;
}

napi_value booleanValue(napi_env env, bool value) {
    napi_value result = nullptr;
    napi_get_boolean(env, value, &result);
    return result;
}

napi_value uint32Value(napi_env env, std::uint32_t value) {
    napi_value result = nullptr;
    napi_create_uint32(env, value, &result);
    return result;
}

napi_value stringValue(napi_env env, std::string_view utf8) {
    napi_value result = nullptr;
    if (napi_create_string_utf8(env, utf8.data(), utf8.size(), &result) != napi_ok) return nullValue(env);
    return result;
}

napi_value objectValue(napi_env env, std::initializer_list<std::pair<const char*, napi_value>> properties) {
    napi_value object = nullptr;
    if (napi_create_object(env, &object) != napi_ok) return nullValue(env);
    for (const auto& [name, value] : properties) napi_set_named_property(env, object, name, value);
    return object;
}

}  // namespace NodeApi
