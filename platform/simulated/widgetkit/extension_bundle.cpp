#include <platform/widgetkit.h>

#include <dlfcn.h>

#include "foundation/info_plist.h"
#include "foundation/main_bundle.h"

namespace platform::widgetkit {
namespace {

// The executable's file name from the Info.plist: one name inside Contents/MacOS, never a path that leads
// out of the bundle.
std::optional<std::string> executableName(const simulated::InfoDictionary& info) {
    const auto entry = info.find("CFBundleExecutable");
    if (entry == info.end()) return std::nullopt;
    const auto* name = std::get_if<std::string>(&entry->second);
    if (name == nullptr || name->empty() || *name == "." || *name == ".." ||
        name->find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
        return std::nullopt;
    }
    return *name;
}

}  // namespace

void* LoadedExtension::symbol(const char* name) const {
    return dlsym(handle_, name);
}

// The extension's own symbols stay local to it (RTLD_LOCAL), so two extensions cannot take each other's;
// what it uses of the platform is this process's one copy.
std::optional<LoadedExtension> loadExtensionBundle(const std::string& bundlePath, std::string* error) {
    auto info = simulated::readInfoPlist(bundlePath + "/Contents/Info.plist", error);
    if (!info) return std::nullopt;
    const auto name = executableName(*info);
    if (!name) {
        *error = bundlePath + ": the Info.plist names no executable file under CFBundleExecutable";
        return std::nullopt;
    }
    void* handle = dlopen((bundlePath + "/Contents/MacOS/" + *name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        *error = dlerror();
        return std::nullopt;
    }
    simulated::replaceMainBundle(bundlePath, std::move(*info));
    return LoadedExtension(bundlePath, handle);
}

}  // namespace platform::widgetkit
