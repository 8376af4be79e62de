#pragma once

// Widget extension bundles laid out for tests, to load as a widget host does.

#include <filesystem>
#include <string_view>

// The Info.plist entry that names the bundles' executable.
inline constexpr std::string_view kFixtureExecutableEntry = "<key>CFBundleExecutable</key><string>fixture</string>";

// `folder`/`name` holding Contents/Info.plist, an XML property list of one dictionary whose entries are
// `dictionaryEntries` as written (elements such as "<key>K</key><string>V</string>"), and
// Contents/MacOS/fixture, a copy of a small loadable library that exports `orvelaFixtureExtension`.
std::filesystem::path makeExtensionBundle(const std::filesystem::path& folder, std::string_view name,
                                          std::string_view dictionaryEntries);

// The same with a copy of `executable`, another loadable library, in place of the small one.
std::filesystem::path makeExtensionBundle(const std::filesystem::path& folder, std::string_view name,
                                          std::string_view dictionaryEntries, const std::filesystem::path& executable);
