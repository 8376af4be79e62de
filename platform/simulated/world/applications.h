#pragma once

// The running applications of the world's "accessibility" section, which both the accessibility and the
// AppKit stand-ins answer from.

#include <nlohmann/json.hpp>

#include <cstdint>

namespace platform::simulated {

// The applications as the world lists them now, in its order; an empty list when it lists none. Each
// entry is the world's own object ({"bundleId", "pid", "windows"}), which lives as long as the process.
const nlohmann::json& runningApplications();

// The first of them with this process identifier; null when none has it.
const nlohmann::json* runningApplicationWithPid(std::int32_t pid);

}  // namespace platform::simulated
