#include <platform/foundation.h>

#include <sys/stat.h>

#include <cerrno>

#include "foundation/xdg_folders.h"

namespace platform::foundation {
namespace {

// One folder name, never a way out of the group-containers folder: no separator, no NUL (which would end
// the path early), not "." or "..".
bool isGroupName(std::string_view group) {
    return !group.empty() && group != "." && group != ".." &&
           group.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes every missing folder of the absolute path, each readable by its owner only, as the XDG rules ask
// of the folders they name. A container that exists costs one look.
bool makeFolders(const std::string& path) {
    if (isFolder(path)) return true;
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return isFolder(path);
}

}  // namespace

// Every group is one this process belongs to: there are no entitlements here.
std::optional<std::string> containerPathForSecurityApplicationGroupIdentifier(std::string_view groupIdentifier) {
    if (!isGroupName(groupIdentifier)) return std::nullopt;
    const auto home = simulated::xdgFolder("XDG_DATA_HOME", "/.local/share");
    if (!home) return std::nullopt;
    std::string path = *home + "/group-containers/" + std::string(groupIdentifier);
    if (!makeFolders(path)) return std::nullopt;
    return path;
}

}  // namespace platform::foundation
