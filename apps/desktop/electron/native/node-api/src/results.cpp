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

// Each property is defined on the object itself rather than assigned: an assignment looks along the
// prototype chain, where a setter the shell put on Object.prototype would run, and could throw or call a
// module again in the middle of a call.
napi_value objectValue(napi_env env, std::initializer_list<std::pair<const char*, napi_value>> properties) {
    napi_value object = nullptr;
    if (napi_create_object(env, &object) != napi_ok) return nullValue(env);
    for (const auto& [name, value] : properties) {
        if (value == nullptr) continue;
        const napi_property_descriptor property{
            .utf8name = name, .value = value, .attributes = napi_default_jsproperty};
        napi_define_properties(env, object, 1, &property);
    }
    return object;
}

}  // namespace NodeApi
