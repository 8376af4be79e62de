// Executable paths of the processes the audio server reports: those of this Linux system.

#include <platform/libproc.h>

#include <unistd.h>

#include <cstring>
#include <string>

namespace platform::libproc {

int proc_pidpath(int pid, void* buffer, std::uint32_t bufferSize) {
    char path[PROC_PIDPATHINFO_MAXSIZE];
    const auto length = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path ||
        static_cast<std::uint32_t>(length) >= bufferSize) {
        return 0;
    }
    std::memcpy(buffer, path, static_cast<std::size_t>(length));
    static_cast<char*>(buffer)[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace platform::libproc
