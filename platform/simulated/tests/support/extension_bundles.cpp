#include "extension_bundles.h"

#include <fstream>
#include <string>

std::filesystem::path makeExtensionBundle(const std::filesystem::path& folder, std::string_view name,
                                          std::string_view dictionaryEntries) {
    return makeExtensionBundle(folder, name, dictionaryEntries, FIXTURE_EXTENSION_PATH);
}

std::filesystem::path makeExtensionBundle(const std::filesystem::path& folder, std::string_view name,
                                          std::string_view dictionaryEntries, const std::filesystem::path& executable) {
    const auto bundle = folder / name;
    std::filesystem::create_directories(bundle / "Contents" / "MacOS");
    std::ofstream(bundle / "Contents" / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)" << dictionaryEntries << "</dict></plist>\n";
    std::filesystem::copy_file(executable, bundle / "Contents" / "MacOS" / "fixture");
    return bundle;
}
