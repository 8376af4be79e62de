#include <platform/libproc.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "world/world.h"

namespace platform::libproc {
namespace {

// Processes of the simulated Mac answer with the world's path; a world process without one has a path
// that cannot be read.
std::optional<std::string> pathOf(int pid) {
    const auto& audio = simulated::World::instance().now().audio;
    if (const auto* process = audio.processWithPid(pid)) return process->path;
    char path[PROC_PIDPATHINFO_MAXSIZE];
    const auto length = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return std::nullopt;
    return std::string(path, static_cast<std::size_t>(length));
}

}  // namespace

int proc_pidpath(int pid, void* buffer, std::uint32_t bufferSize) {
    const auto path = pathOf(pid);
    if (!path || path->empty() || path->size() >= bufferSize) return 0;
    std::memcpy(buffer, path->c_str(), path->size() + 1);
    return static_cast<int>(path->size());
}

}  // namespace platform::libproc
