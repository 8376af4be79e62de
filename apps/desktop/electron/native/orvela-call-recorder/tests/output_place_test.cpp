// Where a recording goes: always a file of its own, created anew, under the recordings folder itself and
// never through a link; nothing but a regular file is ever replaced, and nothing is waited on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "decoded_audio.h"
#include "event_lines.h"
#include "quiet_mac.h"
#include "recording_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

mode_t modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void expectFileFailed(const ProgramResult& result, const std::string& context) {
    EXPECT_FALSE(result.timedOut) << context;
    EXPECT_EQ(result.exitStatus, 1) << context << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    ASSERT_EQ(events.size(), 1u) << context << result.standardOutput;
    EXPECT_EQ(events[0]["code"], "file-failed") << context;
    EXPECT_TRUE(events[0]["message"].get<std::string>().starts_with("No se pudo abrir el fichero de salida: "))
        << context;
}

TEST(OutputPlace, AHardLinkAtTheOutputKeepsItsOtherFileIntact) {
    RecordingSession session(quietMac);
    fs::create_directories(session.output().parent_path());
    const auto other = session.applicationSupport() / "notas.txt";
    std::ofstream(other) << "not a recording";
    fs::permissions(other, fs::perms(0644));
    fs::create_hard_link(other, session.output());

    const auto result = session.recordFor(1200ms);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(contentsOf(other), "not a recording");
    EXPECT_EQ(modeOf(other), 0644u);
    EXPECT_EQ(modeOf(session.output()), 0600u);
    EXPECT_GT(decodeFile(session.output()).channelSamples.at(0).size(), 0u);
    EXPECT_EQ(namesIn(session.output().parent_path()), std::vector<std::string>{"llamada.m4a"})
        << "no hidden file is left beside the recording";
}

TEST(OutputPlace, WhatIsNotARegularFileOrFolderIsRefusedAtOnce) {
    const struct {
        const char* description;
        void (*plant)(const RecordingSession& session, const fs::path& elsewhere);
    } cases[] = {
        {"a FIFO at the output",
         [](const RecordingSession& s, const fs::path&) { ASSERT_EQ(mkfifo(s.output().c_str(), 0600), 0); }},
        {"a folder at the output",
         [](const RecordingSession& s, const fs::path&) { fs::create_directory(s.output()); }},
        {"the recordings folder is a symbolic link",
         [](const RecordingSession& s, const fs::path& elsewhere) {
             fs::remove(s.output().parent_path());
             fs::create_directory_symlink(elsewhere, s.output().parent_path());
         }},
    };
    for (const auto& c : cases) {
        RecordingSession session(quietMac);
        fs::create_directories(session.output().parent_path());
        const auto elsewhere = session.applicationSupport().parent_path() / "elsewhere";
        fs::create_directories(elsewhere);
        c.plant(session, elsewhere);
        expectFileFailed(session.start().finish(20s), c.description);
        EXPECT_TRUE(fs::is_empty(elsewhere)) << c.description << ": nothing written outside Application Support";
    }
}

TEST(OutputPlace, AStartThatFailsLeavesNoFileBehind) {
    const struct {
        const char* description;
        const char* failures;
        const char* code;
    } cases[] = {
        {"IO procedure refused", R"({"createIOProc": 1852797029})", "ioproc-failed"},
        {"device start refused", R"({"deviceStart": -1})", "start-failed"},
    };
    for (const auto& c : cases) {
        auto world = json::parse(quietMac);
        world["audio"]["failures"] = json::parse(c.failures);
        RecordingSession session(world.dump());
        const auto result = session.start().finish(20s);
        EXPECT_EQ(result.exitStatus, 1) << c.description;
        const auto events = parseEvents(result.standardOutput);
        ASSERT_EQ(events.size(), 1u) << c.description;
        EXPECT_EQ(events[0]["code"], c.code) << c.description;
        EXPECT_TRUE(fs::is_empty(session.output().parent_path())) << c.description;
    }
}

}  // namespace
