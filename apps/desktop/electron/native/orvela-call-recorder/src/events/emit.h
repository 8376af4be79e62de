#pragma once

// The event stream on standard output, diagnostics on standard error, and the common failure exit.

#include <cstdint>
#include <optional>
#include <string_view>

#include "events/event_line.h"

namespace Emit {

using Payload = EventLine::Payload;

// Writes the event as one line on standard output and returns once it has been written. Can be called on
// any thread: lines never mix, and they appear in the order the calls reached the stream's queue. A number
// JSON cannot hold (infinite or not a number) is written as null; the event itself is never dropped.
void event(std::string_view name, Payload payload = {});

// Writes the message and a line feed to standard error, straight from the calling thread.
void debug(std::string_view message);

// Emits "error" with the code, the message and, when given, the platform status as "osStatus", then
// ends the process with status 1.
[[noreturn]] void fail(std::string_view code, std::string_view message,
                       std::optional<std::int32_t> status = std::nullopt);

}  // namespace Emit
