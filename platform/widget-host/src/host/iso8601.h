#pragma once

// Instants as the host's command line takes them and its documents print them.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace widget_host {

// An internet date-time: 2026-03-09T10:00:00Z, with optional fractional seconds and a "Z" or a ±HH:MM
// offset. Nothing for any other text or an impossible date or time.
std::optional<std::chrono::system_clock::time_point> parseISO8601(std::string_view text);

// In UTC to the millisecond: 2026-03-09T10:00:00.000Z.
std::string formatISO8601(std::chrono::system_clock::time_point instant);

}  // namespace widget_host
