#include "node_api_conventions/registration.h"

namespace NodeApi {

bool addFunction(napi_env env, napi_value exports, const char* name, std::size_t nameLength, napi_callback callback) {
    napi_value function = nullptr;
    return napi_create_function(env, name, nameLength, callback, nullptr, &function) == napi_ok &&
           napi_set_named_property(env, exports, name, function) == napi_ok;
}

void addFunctions(napi_env env, napi_value exports, std::span<const NamedFunction> functions) {
    for (const auto& [name, callback] : functions) addFunction(env, exports, name, NAPI_AUTO_LENGTH, callback);
}

bool defineMethod(napi_env env, napi_value exports, const char* name, napi_callback callback) {
    const napi_property_descriptor descriptor{
        .utf8name = name,
        .method = callback,
        .attributes = napi_default,
    };
    return napi_define_properties(env, exports, 1, &descriptor) == napi_ok;
}

}  // namespace NodeApi
