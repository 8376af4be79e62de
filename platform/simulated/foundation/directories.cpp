#include <platform/foundation.h>

#include <cstdlib>

namespace platform::foundation {

// The XDG configuration folder plays Application Support: $XDG_CONFIG_HOME when it is an absolute path,
// else $HOME/.config.
std::optional<std::string> applicationSupportDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config);
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::nullopt;
    return std::string(home) + "/.config";
}

}  // namespace platform::foundation
