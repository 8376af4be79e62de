#pragma once

// The telephone calls the system remembers, read from its call-history store (a SQLite file) without
// ever writing to it.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CallHistory {

enum class Access {
    granted,  // the store is a regular file that opens for reading
    denied,   // it exists but cannot be opened, is no regular file (a folder, a FIFO), or SQLite cannot open it
    missing,  // there is no store, or no Application Support folder to hold one
};

// "granted", "denied" or "missing".
std::string_view text(Access access);

struct Entry {
    std::string phone;  // as stored, without white space at either end; 1 to 32 characters
    bool outgoing = false;
    double startedAt = 0;  // Unix seconds
    double durationSeconds = 0;

    // "phone", "direction" ("outbound" or "inbound"), "startedAt" and "durationSeconds" to one decimal;
    // a figure that is not finite is null.
    nlohmann::json json() const;
};

// The store counts seconds since 2001-01-01 UTC.
inline constexpr double coreDataEpochOffset = 978307200;

// Where the store lives; absent without an Application Support folder.
std::optional<std::string> databasePath();

// Whether the store could be read, found by opening and closing it at once, without waiting.
Access access();

struct Reading {
    Access access = Access::missing;
    std::vector<Entry> entries;  // newest first; empty unless the access is granted
    // Why the store, opened, could not be read to the end: "No se pudo leer el historial: " and the reason.
    // The entries are those read before it failed.
    std::optional<std::string> error;
};

// The at most ten newest phone calls that started from `since` to `until` (Unix seconds, both included).
// Waits about 2 s for a writer that holds the store locked and stops a query after 3 s: it never hangs.
Reading read(double since, double until);

}  // namespace CallHistory
