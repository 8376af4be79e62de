// A module made only for the tests: each export runs one convention on what JavaScript passes it and
// answers what the convention gave.

#include <node_api_conventions/arguments.h>
#include <node_api_conventions/never_throws.h>
#include <node_api_conventions/registration.h>
#include <node_api_conventions/results.h>
#include <node_api_conventions/strings.h>
#include <node_api_conventions/window_handle.h>

#include <cstdio>
#include <new>
#include <optional>
#include <string>

namespace {

using NodeApi::Fallback;
using NodeApi::neverThrows;

napi_value orNull(napi_env env, const std::optional<std::string>& text) {
    return text ? NodeApi::stringValue(env, *text) : NodeApi::nullValue(env);
}

// argumentsPassed(...): how many arguments the host says were passed, read with two slots.
napi_value argumentsPassed(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<2>(env, info);
    if (!arguments) return NodeApi::nullValue(env);
    return NodeApi::uint32Value(env, static_cast<std::uint32_t>(arguments->passed));
}

// fixedString(value, bufferSize)
napi_value fixedString(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<2>(env, info);
    std::uint32_t size = 0;
    if (!arguments || !arguments->has(1) || napi_get_value_uint32(env, arguments->values[1], &size) != napi_ok ||
        size == 0) {
        return NodeApi::nullValue(env);
    }
    return orNull(env, NodeApi::readFixedString(env, arguments->values[0], size));
}

// wholeString(value)
napi_value wholeString(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<1>(env, info);
    if (!arguments || !arguments->has(0)) return NodeApi::nullValue(env);
    return orNull(env, NodeApi::readWholeString(env, arguments->values[0]));
}

// handleAddress(handle): the address in hexadecimal, or null.
napi_value handleAddress(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<1>(env, info);
    if (!arguments || !arguments->has(0)) return NodeApi::nullValue(env);
    const auto address = NodeApi::contentViewAddress(env, arguments->values[0]);
    if (!address) return NodeApi::nullValue(env);
    char text[19];
    std::snprintf(text, sizeof(text), "0x%016llx", static_cast<unsigned long long>(*address));
    return NodeApi::stringValue(env, text);
}

// resolvesWindow(handle): whether the handle names one of the application's windows.
napi_value resolvesWindow(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<1>(env, info);
    if (!arguments || !arguments->has(0)) return NodeApi::booleanValue(env, false);
    return NodeApi::booleanValue(env, NodeApi::windowFromHandle(env, arguments->values[0]) != nullptr);
}

// results(): one value of each kind the modules answer with.
napi_value results(napi_env env, napi_callback_info /*info*/) {
    return NodeApi::objectValue(env, {
                                         {"text", NodeApi::stringValue(env, "añil")},
                                         {"yes", NodeApi::booleanValue(env, true)},
                                         {"no", NodeApi::booleanValue(env, false)},
                                         {"nothing", NodeApi::nullValue(env)},
                                         {"absent", NodeApi::undefinedValue(env)},
                                         {"count", NodeApi::uint32Value(env, 4294967295U)},
                                     });
}

napi_value runsOutOfMemory(napi_env /*env*/, napi_callback_info /*info*/) {
    throw std::bad_alloc();
}

// defined(): true; added by a property descriptor instead of an assignment.
napi_value defined(napi_env env, napi_callback_info /*info*/) {
    return NodeApi::booleanValue(env, true);
}

}  // namespace

extern "C" NAPI_MODULE_EXPORT std::int32_t node_api_module_get_api_version_v1() {
    return NodeApi::kModuleApiVersion;
}

extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
    NodeApi::addFunction(env, exports, "argumentsPassed", NAPI_AUTO_LENGTH, argumentsPassed);
    NodeApi::addFunction(env, exports, "fixedString", 11, fixedString);
    NodeApi::addFunction(env, exports, "wholeString", NAPI_AUTO_LENGTH, wholeString);
    NodeApi::addFunction(env, exports, "handleAddress", NAPI_AUTO_LENGTH, handleAddress);
    NodeApi::addFunction(env, exports, "resolvesWindow", NAPI_AUTO_LENGTH, resolvesWindow);
    NodeApi::addFunction(env, exports, "results", NAPI_AUTO_LENGTH, results);
    NodeApi::addFunction(env, exports, "undefinedWhenOutOfMemory", NAPI_AUTO_LENGTH,
                         neverThrows<runsOutOfMemory, Fallback::undefined>);
    NodeApi::addFunction(env, exports, "nullWhenOutOfMemory", NAPI_AUTO_LENGTH,
                         neverThrows<runsOutOfMemory, Fallback::null>);
    NodeApi::addFunction(env, exports, "falseWhenOutOfMemory", NAPI_AUTO_LENGTH,
                         neverThrows<runsOutOfMemory, Fallback::falseValue>);
    NodeApi::defineMethod(env, exports, "defined", defined);
    return exports;
}
