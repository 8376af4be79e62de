// The test-only control module: `run(command, argumentsJson)` answers JSON text, and throws a JavaScript
// error with the reason when the command cannot run, so that a test's mistake shows where it was made.

#include <node_api.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "control/desktop_control.h"

namespace {

std::string text(napi_env env, napi_value value) {
    std::size_t length = 0;
    if (napi_get_value_string_utf8(env, value, nullptr, 0, &length) != napi_ok) {
        throw std::invalid_argument("control arguments must be texts");
    }
    std::string result(length + 1, '\0');
    napi_get_value_string_utf8(env, value, result.data(), result.size(), &length);
    result.resize(length);
    return result;
}

napi_value run(napi_env env, napi_callback_info info) {
    std::size_t count = 2;
    napi_value arguments[2] = {};
    napi_get_cb_info(env, info, &count, arguments, nullptr, nullptr);
    try {
        if (count != 2) throw std::invalid_argument("run(command, argumentsJson)");
        const auto answer = platform::simulated::control::run(text(env, arguments[0]), text(env, arguments[1]));
        napi_value result = nullptr;
        napi_create_string_utf8(env, answer.data(), answer.size(), &result);
        return result;
    } catch (const std::exception& failure) {
        napi_throw_error(env, nullptr, failure.what());
        return nullptr;
    }
}

}  // namespace

extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
    napi_value function = nullptr;
    napi_create_function(env, "run", NAPI_AUTO_LENGTH, run, nullptr, &function);
    napi_set_named_property(env, exports, "run", function);
    return exports;
}
