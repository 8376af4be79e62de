#pragma once

// The argument readers (WorldFields) report a mistake as std::runtime_error; the control reports every
// mistake in a test's arguments as std::invalid_argument.

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace platform::simulated::control {

template <nlohmann::json (*Handler)(const nlohmann::json&)>
nlohmann::json refusingMistakes(const nlohmann::json& arguments) {
    try {
        return Handler(arguments);
    } catch (const std::invalid_argument&) {
        throw;
    } catch (const std::runtime_error& mistake) {
        throw std::invalid_argument(mistake.what());
    }
}

}  // namespace platform::simulated::control
