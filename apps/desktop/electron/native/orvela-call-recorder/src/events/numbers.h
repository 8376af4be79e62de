#pragma once

// The number rules of the command line. Anything a rule does not accept is "not a number", and the
// option it came from falls back to its default.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Numbers {

// An optional "+" or "-", then one or more ASCII digits and nothing else, within the signed 64-bit range.
std::optional<std::int64_t> integer(std::string_view text);

// The integer rule within the signed 32-bit range of process identifiers.
std::optional<std::int32_t> processIdentifier(std::string_view text);

// The whole text as C strtod reads it in the C locale (decimal and hexadecimal forms, "inf", "nan"),
// without leading white space, and neither overflowing nor underflowing.
std::optional<double> floatingPoint(std::string_view text);

}  // namespace Numbers
