#include <platform/foundation.h>

#include <cstdlib>

#include "foundation/xdg_folders.h"

std::optional<std::string> platform::simulated::xdgFolder(const char* variable, const char* belowHome) {
    const char* folder = std::getenv(variable);
    if (folder != nullptr && folder[0] == '/') return std::string(folder);
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::nullopt;
    return std::string(home) + belowHome;
}

namespace platform::foundation {

// The XDG configuration folder plays Application Support.
std::optional<std::string> applicationSupportDirectory() {
    return simulated::xdgFolder("XDG_CONFIG_HOME", "/.config");
}

}  // namespace platform::foundation
