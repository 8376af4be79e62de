#pragma once

// The processes the audio system knows as clients, in its own order.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_process_info.h"

namespace Processes {

// Five property reads and one path lookup per process, nothing cached: the watcher calls this on every
// poll. A process whose pid cannot be read is left out.
std::vector<AudioProcessInfo> list();

// The executable path of a process; empty when it cannot be read or is not valid UTF-8.
std::string executablePath(std::int32_t pid);

}  // namespace Processes
