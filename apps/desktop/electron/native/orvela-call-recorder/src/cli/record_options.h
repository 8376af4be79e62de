#pragma once

// Everything one recording needs to know, read from the options of "record".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/arguments.h"

struct RecordOptions {
    std::filesystem::path output;
    std::optional<std::string> micUID;  // absent: the default input device
    std::set<std::int32_t> excludedPIDs;
    std::vector<std::string> excludedBundlePrefixes{"orvela.os", "com.github.Electron"};
    double maxSeconds = 7200.0;
    std::int64_t levelIntervalMs = 500;
    std::int64_t bitRate = 64000;
    bool withMicrophone = true;
    bool followTelephony = false;

    static constexpr double maxSecondsLimit = 7200.0;

    // Reads the options after "--output" in their fixed order, consuming each as it goes. Malformed values
    // keep their defaults; out-of-range ones are clamped, except the bit rate, which the encoder judges.
    static RecordOptions read(std::filesystem::path output, Arguments& arguments);

    bool operator==(const RecordOptions&) const = default;
};
