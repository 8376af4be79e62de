#pragma once

// Facts about running processes.

#include <cstdint>

namespace platform::libproc {

inline constexpr std::uint32_t PROC_PIDPATHINFO_MAXSIZE = 4096;

// Writes the executable path of the process into the buffer with a terminating zero byte and returns
// the length of the path (the terminator not counted); 0 when the process is unknown or its path cannot
// be read or does not fit.
int proc_pidpath(int pid, void* buffer, std::uint32_t bufferSize);

}  // namespace platform::libproc
