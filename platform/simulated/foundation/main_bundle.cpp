#include "foundation/main_bundle.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

namespace platform::simulated {
namespace {

// The Info.plist of the nearest folder named "*.app" that holds the executable; nothing outside a bundle
// or when the bundle's Info.plist cannot be read.
std::shared_ptr<const InfoDictionary> applicationBundleInfo() {
    std::error_code failure;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) return nullptr;
    for (auto folder = executable.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        const auto name = folder.filename().string();
        if (name.size() > 4 && name.ends_with(".app")) {
            std::string error;
            auto info = readInfoPlist((folder / "Contents" / "Info.plist").string(), &error);
            return info ? std::make_shared<const InfoDictionary>(std::move(*info)) : nullptr;
        }
    }
    return nullptr;
}

struct MainBundle {
    std::once_flag found;
    std::mutex mutex;
    std::shared_ptr<const InfoDictionary> info;  // guarded by mutex; null: no main bundle
};

// Bundles keep what their Info.plist said when they were first asked, as on the real system: the file is
// read once per bundle.
MainBundle& mainBundle() {
    static MainBundle bundle;
    std::call_once(bundle.found, [] {
        auto info = applicationBundleInfo();
        const std::lock_guard lock(bundle.mutex);
        bundle.info = std::move(info);
    });
    return bundle;
}

}  // namespace

void replaceMainBundle(InfoDictionary info) {
    auto& bundle = mainBundle();
    const std::lock_guard lock(bundle.mutex);
    bundle.info = std::make_shared<const InfoDictionary>(std::move(info));
}

}  // namespace platform::simulated

namespace platform::foundation {

std::optional<InfoDictionaryValue> mainBundleObjectForInfoDictionaryKey(std::string_view key) {
    auto& bundle = simulated::mainBundle();
    std::shared_ptr<const simulated::InfoDictionary> info;
    {
        const std::lock_guard lock(bundle.mutex);
        info = bundle.info;
    }
    if (!info) return std::nullopt;
    const auto entry = info->find(key);
    if (entry == info->end()) return std::nullopt;
    return entry->second;
}

}  // namespace platform::foundation
