#pragma once

// The event stream on standard output, diagnostics on standard error, and the ways the program ends.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "events/event_line.h"

namespace Emit {

using Payload = EventLine::Payload;

// Queues the event as one line for standard output and returns at once: a reader that stops reading
// never holds up the caller. Can be called on any thread: lines never mix, and they appear in the order
// the calls were made. A number JSON cannot hold (infinite or not a number) is written as null. While the
// reader is behind, "level" reports are coalesced (the newest one says in "skipped" how many it
// replaces); every other event is kept.
void event(std::string_view name, Payload payload = {});

// Waits until every event queued so far is on standard output, at most `patience`; the number of events
// not delivered.
std::int64_t flush(std::chrono::nanoseconds patience);

// Writes the message and a line feed to standard error, straight from the calling thread.
void debug(std::string_view message);

// Ends the process with `status` once the events queued are written, or after five seconds in which
// they could not be (a reader that stopped reading); then one line on standard error says how many
// were not delivered.
[[noreturn]] void exit(int status);

// Emits "error" with the code, the message and, when given, the platform status as "osStatus", then
// ends the process with status 1.
[[noreturn]] void fail(std::string_view code, std::string_view message,
                       std::optional<std::int32_t> status = std::nullopt);

}  // namespace Emit
