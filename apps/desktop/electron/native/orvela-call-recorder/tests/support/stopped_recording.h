#pragma once

// What a recording that ended leaves, checked as the application trusts it.

#include <nlohmann/json.hpp>

#include <vector>

// The one "stopped" event among `events`, once the file it names is checked to be what it describes: "bytes"
// is its size, and decoding it gives the "frames" reported (and less than one AAC frame of the encoder's
// padding more). Null, after a failure, when there is not exactly one.
nlohmann::json expectStoppedDescribesItsFile(const std::vector<nlohmann::json>& events);
