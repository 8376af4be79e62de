#pragma once

// Running applications.

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::appkit {

struct NSRunningApplication {
    std::int32_t processIdentifier = 0;
};

// The running instances of an application, in the system's order; empty when none runs.
std::vector<NSRunningApplication> runningApplicationsWithBundleIdentifier(std::string_view bundleIdentifier);

}  // namespace platform::appkit
