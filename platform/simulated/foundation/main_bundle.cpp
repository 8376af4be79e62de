#include "foundation/main_bundle.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

namespace platform::simulated {
namespace {

namespace fs = std::filesystem;

struct Bundle {
    std::string path;     // absolute, without a trailing separator
    InfoDictionary info;  // empty when its Info.plist cannot be read
};

// The bundle's folder as the system gives it: absolute, with no "." or ".." steps and no trailing
// separator.
std::string bundleFolder(const fs::path& folder) {
    std::error_code failure;
    auto absolute = fs::absolute(folder, failure);
    if (failure) absolute = folder;
    auto normal = absolute.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal.string();
}

// The nearest folder named "*.app" that holds the executable, with what its Info.plist says; nothing
// outside a bundle. A bundle whose Info.plist cannot be read is still the bundle, with no values.
std::shared_ptr<const Bundle> applicationBundle() {
    std::error_code failure;
    const auto executable = fs::read_symlink("/proc/self/exe", failure);
    if (failure) return nullptr;
    for (auto folder = executable.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        const auto name = folder.filename().string();
        if (name.size() > 4 && name.ends_with(".app")) {
            std::string error;
            auto info = readInfoPlist((folder / "Contents" / "Info.plist").string(), &error);
            return std::make_shared<const Bundle>(
                Bundle{bundleFolder(folder), info ? std::move(*info) : InfoDictionary{}});
        }
    }
    return nullptr;
}

struct MainBundle {
    std::once_flag found;
    std::mutex mutex;
    std::shared_ptr<const Bundle> bundle;  // guarded by mutex; null: no main bundle
};

// Bundles keep what their Info.plist said when they were first asked, as on the real system: the file is
// read once per bundle.
MainBundle& mainBundle() {
    static MainBundle state;
    std::call_once(state.found, [] {
        auto bundle = applicationBundle();
        const std::lock_guard lock(state.mutex);
        state.bundle = std::move(bundle);
    });
    return state;
}

std::shared_ptr<const Bundle> currentBundle() {
    auto& state = mainBundle();
    const std::lock_guard lock(state.mutex);
    return state.bundle;
}

}  // namespace

void replaceMainBundle(const std::string& path, InfoDictionary info) {
    auto bundle = std::make_shared<const Bundle>(Bundle{bundleFolder(path), std::move(info)});
    auto& state = mainBundle();
    const std::lock_guard lock(state.mutex);
    state.bundle = std::move(bundle);
}

}  // namespace platform::simulated

namespace platform::foundation {

std::optional<InfoDictionaryValue> mainBundleObjectForInfoDictionaryKey(std::string_view key) {
    const auto bundle = simulated::currentBundle();
    if (!bundle) return std::nullopt;
    const auto entry = bundle->info.find(key);
    if (entry == bundle->info.end()) return std::nullopt;
    return entry->second;
}

std::optional<std::string> mainBundlePath() {
    const auto bundle = simulated::currentBundle();
    if (!bundle) return std::nullopt;
    return bundle->path;
}

}  // namespace platform::foundation
