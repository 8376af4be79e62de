#pragma once

#include <string>

namespace platform::simulated::media {

// The cause of a failed system call for people: the faults of a disk in the program's own words, any other
// as the system puts it.
std::string causeText(int cause);

// Throws std::runtime_error "`what` (cause)".
[[noreturn]] void fail(const std::string& what, int cause);

}  // namespace platform::simulated::media
