#pragma once

// Foundation's process information: the version of the operating system the process runs on, and the
// process's identifier.

#include <compare>
#include <cstdint>

namespace platform::foundation {

// A system version as `ProcessInfo.operatingSystemVersion` gives it: macOS 14.0 is {14, 0, 0}. Ordered by
// major, then minor, then patch.
struct NSOperatingSystemVersion {
    std::int64_t majorVersion = 0;
    std::int64_t minorVersion = 0;
    std::int64_t patchVersion = 0;

    friend auto operator<=>(const NSOperatingSystemVersion&, const NSOperatingSystemVersion&) = default;
};

// Whether the running system is `version` or later (`isOperatingSystemAtLeast`). Can be called on any
// thread.
bool isOperatingSystemAtLeastVersion(const NSOperatingSystemVersion& version);

// This process's identifier (`ProcessInfo.processIdentifier`), as `getpid` answers it. Can be called on any
// thread.
std::int32_t processIdentifier();

}  // namespace platform::foundation
