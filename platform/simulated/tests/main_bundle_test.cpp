// Which bundle is a process's main bundle: the application around its executable, or the extension a host
// loaded.

#include <platform/foundation.h>
#include <platform/widgetkit.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "support/extension_bundles.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::foundation::InfoDictionaryValue;
using platform::foundation::mainBundleObjectForInfoDictionaryKey;
using platform::foundation::mainBundlePath;
using platform::foundation::NonTextInfoValue;

std::string describe(const std::optional<InfoDictionaryValue>& value) {
    if (!value) return "(none)";
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return "(not a text)";
}

// The probe's one line of output, run from `executable` with the key.
std::string probe(const fs::path& executable, const std::string& key) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("'" + executable.string() + "' " + key).c_str(), "r"),
                                                     pclose);
    std::array<char, 256> line{};
    if (!pipe || fgets(line.data(), line.size(), pipe.get()) == nullptr) return "(no output)";
    std::string text(line.data());
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

TEST(MainBundle, TheApplicationAroundTheExecutable) {
    const ScratchFolder scratch;
    const auto app = scratch.path() / "Probe.app";
    fs::create_directories(app / "Contents" / "MacOS" / "inner");
    std::ofstream(app / "Contents" / "Info.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
        << "<key>CFBundleIdentifier</key><string>com.example.probe</string><key>N</key><real>1.5</real>"
        << "</dict></plist>";
    const auto inside = app / "Contents" / "MacOS" / "inner" / "probe";
    fs::copy_file(MAIN_BUNDLE_PROBE_PATH, inside);
    EXPECT_EQ(probe(inside, "CFBundleIdentifier"), "com.example.probe");
    EXPECT_EQ(probe(inside, "N"), "(not a text)");
    EXPECT_EQ(probe(inside, "Missing"), "(none)");
    EXPECT_EQ(probe(inside, "--bundle-path"), fs::canonical(app).string());

    const auto bare = scratch.path() / "Bare.app";
    fs::create_directories(bare / "Contents" / "MacOS");
    fs::copy_file(MAIN_BUNDLE_PROBE_PATH, bare / "Contents" / "MacOS" / "probe");
    EXPECT_EQ(probe(bare / "Contents" / "MacOS" / "probe", "CFBundleIdentifier"), "(none)") << "no Info.plist";
    EXPECT_EQ(probe(bare / "Contents" / "MacOS" / "probe", "--bundle-path"), fs::canonical(bare).string())
        << "still the bundle";

    const auto outside = scratch.path() / "probe";
    fs::copy_file(MAIN_BUNDLE_PROBE_PATH, outside);
    EXPECT_EQ(probe(outside, "CFBundleIdentifier"), "(none)");
    EXPECT_EQ(probe(outside, "--bundle-path"), "(none)");
}

// One process, so one story in order: no bundle, a loaded extension, refused loads that leave it in place,
// then a second extension in its place.
TEST(MainBundle, ALoadedExtensionBecomesTheMainBundle) {
    EXPECT_EQ(mainBundleObjectForInfoDictionaryKey("CFBundleExecutable"), std::nullopt) << "outside any bundle";
    EXPECT_EQ(mainBundlePath(), std::nullopt) << "outside any bundle";

    const ScratchFolder scratch;
    const auto first = makeExtensionBundle(scratch.path(), "first.appex",
                                           std::string(kFixtureExecutableEntry) +
                                               "<key>Text</key><string>Año</string><key>Empty</key><string/>"
                                               "<key>Number</key><integer>3</integer>"
                                               "<key>List</key><array><string>x</string></array>"
                                               "<key>Flag</key><true/><key>Dictionary</key><dict/>");
    std::string error;
    const auto loaded = platform::widgetkit::loadExtensionBundle(first.string(), &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->bundlePath(), first.string());
    EXPECT_EQ(mainBundlePath(), first.string());
    const auto entry = reinterpret_cast<int (*)()>(loaded->symbol("orvelaFixtureExtension"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(), 42);
    EXPECT_EQ(loaded->symbol("noSuchSymbol"), nullptr);

    const struct {
        const char* key;
        const char* value;
    } values[] = {{"Text", "Año"},
                  {"Empty", ""},
                  {"Number", "(not a text)"},
                  {"List", "(not a text)"},
                  {"Flag", "(not a text)"},
                  {"Dictionary", "(not a text)"},
                  {"Missing", "(none)"},
                  {"text", "(none)"}};
    for (const auto& v : values) EXPECT_EQ(describe(mainBundleObjectForInfoDictionaryKey(v.key)), v.value) << v.key;

    const struct {
        const char* name;
        std::string entries;
    } refused[] = {
        {"no-executable.appex", "<key>Text</key><string>other</string>"},
        {"executable-number.appex", "<key>CFBundleExecutable</key><integer>1</integer>"},
        {"executable-empty.appex", "<key>CFBundleExecutable</key><string></string>"},
        {"executable-outside.appex", "<key>CFBundleExecutable</key><string>../MacOS/fixture</string>"},
        {"executable-missing.appex", "<key>CFBundleExecutable</key><string>absent</string>"},
    };
    for (const auto& r : refused) {
        error.clear();
        const auto bundle = makeExtensionBundle(scratch.path(), r.name, r.entries);
        EXPECT_FALSE(platform::widgetkit::loadExtensionBundle(bundle.string(), &error)) << r.name;
        EXPECT_FALSE(error.empty()) << r.name;
    }
    const auto notPlist = makeExtensionBundle(scratch.path(), "not-plist.appex", "");
    std::ofstream(notPlist / "Contents" / "Info.plist") << "<plist version=\"1.0\"><array/></plist>";
    EXPECT_FALSE(platform::widgetkit::loadExtensionBundle(notPlist.string(), &error)) << "a list at the top";
    EXPECT_FALSE(platform::widgetkit::loadExtensionBundle((scratch.path() / "absent.appex").string(), &error));
    EXPECT_EQ(describe(mainBundleObjectForInfoDictionaryKey("Text")), "Año") << "after refused loads";
    EXPECT_EQ(mainBundlePath(), first.string()) << "after refused loads";

    const auto second = makeExtensionBundle(
        scratch.path(), "second.appex", std::string(kFixtureExecutableEntry) + "<key>Other</key><string>2</string>");
    ASSERT_TRUE(platform::widgetkit::loadExtensionBundle(second.string() + "/", &error)) << error;
    EXPECT_EQ(mainBundlePath(), second.string()) << "without the trailing separator it was named with";
    EXPECT_EQ(describe(mainBundleObjectForInfoDictionaryKey("Other")), "2");
    EXPECT_EQ(describe(mainBundleObjectForInfoDictionaryKey("Text")), "(none)");
}

}  // namespace
