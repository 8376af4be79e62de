#pragma once

// One process that the audio system knows as a client.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

struct AudioProcessInfo {
    std::uint32_t objectID = 0;
    std::int32_t pid = 0;
    std::string bundleID;  // empty when the process has none
    std::string name;      // last component of `path`
    std::string path;      // empty when it cannot be read
    bool isRunningInput = false;
    bool isRunningOutput = false;

    bool isRunning() const { return isRunningInput || isRunningOutput; }

    // The seven-key map of every event that lists processes.
    nlohmann::json json() const;
};
