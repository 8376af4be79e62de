#pragma once

// The text of one line of the event stream.

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <string_view>

namespace EventLine {

// An event's payload: texts, booleans, numbers, null, lists and maps of the same.
using Payload = nlohmann::json::object_t;

// The payload with "event" and "ts" set, as compact JSON with sorted keys, the solidus escaped and text
// outside ASCII as raw UTF-8, ending in a line feed. A number JSON cannot represent (infinite or not a
// number) is written as null, so no event is ever lost for one.
std::string compose(std::string_view name, Payload payload, std::chrono::system_clock::time_point now);

// "2025-03-07T14:05:09.250Z": UTC, always three digits of fraction.
std::string timestamp(std::chrono::system_clock::time_point instant);

}  // namespace EventLine
