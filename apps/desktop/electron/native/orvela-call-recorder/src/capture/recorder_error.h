#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// The one failure of the capture engine: a stable code for programs, a Spanish message for people and,
// when a platform call returned one, its status.
struct RecorderError : std::runtime_error {
    RecorderError(std::string errorCode, const std::string& errorMessage,
                  std::optional<std::int32_t> platformStatus = std::nullopt)
        : std::runtime_error(errorMessage), code(std::move(errorCode)), message(errorMessage), status(platformStatus) {}

    std::string code;
    std::string message;
    std::optional<std::int32_t> status;
};
