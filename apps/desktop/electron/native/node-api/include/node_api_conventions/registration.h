#pragma once

// Adding functions to a module's exports, in the two ways the modules use. Either returns false when the
// host makes no function or does not take the property, and `exports` is then left without it.

#include <node_api.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace NodeApi {

// The Node-API version the modules are built against (NAPI_VERSION, set by the build), which a module that
// reports one reports from `node_api_module_get_api_version_v1`.
inline constexpr std::int32_t kModuleApiVersion = NAPI_VERSION;

// A function object named `name`, set on `exports` under the same name like any assignment (writable,
// enumerable, configurable). `nameLength` is the name's byte length, or NAPI_AUTO_LENGTH for the host to
// measure it up to its NUL.
bool addFunction(napi_env env, napi_value exports, const char* name, std::size_t nameLength, napi_callback callback);

// One export of a module's table: its name and its callback.
struct NamedFunction {
    const char* name;
    napi_callback callback;
};

// Adds each function of the table by `addFunction`, in the table's order, with the name's length left to
// the host. One the host cannot make is left out and the others are still added: the shell tests for each
// export it uses.
void addFunctions(napi_env env, napi_value exports, std::span<const NamedFunction> functions);

// A method defined on `exports` by one property descriptor with the default attributes: not writable,
// not enumerable, not configurable.
bool defineMethod(napi_env env, napi_value exports, const char* name, napi_callback callback);

}  // namespace NodeApi

// Defines the two functions the host looks up in a module that reports its Node-API version:
// `napi_register_module_v1`, which has `init` fill in the exports, and `node_api_module_get_api_version_v1`,
// which reports kModuleApiVersion.
#define ORVELA_NODE_API_MODULE(init)                                                                     \
    extern "C" NAPI_MODULE_EXPORT std::int32_t node_api_module_get_api_version_v1() {                    \
        return NodeApi::kModuleApiVersion;                                                               \
    }                                                                                                    \
    extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) { \
        return init(env, exports);                                                                       \
    }
