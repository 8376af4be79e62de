#pragma once

// Reading a call's arguments into a fixed number of slots.

#include <node_api.h>

#include <array>
#include <cstddef>
#include <optional>

namespace NodeApi {

// The arguments of one call. `passed` is how many the caller passed, which may be more or fewer than the
// slots: only the first min(passed, Slots) values are arguments, the other slots hold undefined.
template <std::size_t Slots>
struct Arguments {
    std::size_t passed = 0;
    std::array<napi_value, Slots> values{};

    bool has(std::size_t index) const { return index < passed && index < Slots; }
};

// Up to `Slots` arguments of the call; nothing when the host cannot read them.
template <std::size_t Slots>
std::optional<Arguments<Slots>> readArguments(napi_env env, napi_callback_info info) {
    Arguments<Slots> arguments;
    // The host reads the slot count from here and writes back the number of arguments passed.
    arguments.passed = Slots;
    if (napi_get_cb_info(env, info, &arguments.passed, arguments.values.data(), nullptr, nullptr) != napi_ok) {
        return std::nullopt;
    }
    return arguments;
}

}  // namespace NodeApi
