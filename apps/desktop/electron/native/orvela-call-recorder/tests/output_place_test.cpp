// Where a recording goes: always a file of its own, created anew, under the recordings folder itself and
// never through a link; nothing but a regular file is ever replaced, and nothing is waited on. One recording
// at a time per file, and "stopped" tells where that file is, whatever happened to its name meanwhile.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "decoded_audio.h"
#include "event_lines.h"
#include "quiet_mac.h"
#include "recording_session.h"
#include "stopped_recording.h"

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

// A start refused for its file: with `mayHaveStarted`, after the capture started and reported (the file is made
// once the capture runs), otherwise before anything.
void expectFileFailed(const ProgramResult& result, const std::string& context, const std::string& reason = "",
                      bool mayHaveStarted = false) {
    EXPECT_FALSE(result.timedOut) << context;
    EXPECT_EQ(result.exitStatus, 1) << context << result.standardError;
    auto events = parseEvents(result.standardOutput);
    if (mayHaveStarted) {
        std::erase_if(events,
                      [](const json& event) { return event["event"] == "started" || event["event"] == "level"; });
    }
    ASSERT_EQ(events.size(), 1u) << context << result.standardOutput;
    EXPECT_EQ(events[0]["code"], "file-failed") << context;
    const auto message = events[0]["message"].get<std::string>();
    EXPECT_TRUE(message.starts_with("No se pudo abrir el fichero de salida: " + reason)) << context << message;
}

// Waits for the recording's file to be put in place, which follows "started" by the encoder's loading.
void waitForFile(const fs::path& path) {
    for (int i = 0; i < 2000 && !fs::exists(path); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(fs::exists(path)) << path;
}

// Of two programs, the one that ends with "file-failed"; none when neither has within 30 s.
RunningProgram* refusedOf(RunningProgram& first, RunningProgram& second) {
    const std::string refusal = "\"code\":\"file-failed\"";
    for (int i = 0; i < 300; ++i) {
        if (first.waitForOutput(refusal, 50ms)) return &first;
        if (second.waitForOutput(refusal, 50ms)) return &second;
    }
    return nullptr;
}

ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

const std::string started = "\"event\":\"started\"";

// The recording ended well, with audio, in `file`, which is what its "stopped" event describes. Returns the
// events.
std::vector<json> expectStoppedAs(const ProgramResult& result, const fs::path& file) {
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    const auto stopped = expectStoppedDescribesItsFile(events);
    if (stopped.is_null()) return events;
    EXPECT_EQ(stopped["output"], file.string());
    EXPECT_GT(stopped["frames"].get<std::int64_t>(), 0);
    return events;
}

ProgramResult stopAfter(RunningProgram& program, std::chrono::milliseconds length) {
    std::this_thread::sleep_for(length);
    program.write("stop\n");
    return program.finish();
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

// A second recording of a file that is being recorded is refused at once and touches nothing of the first;
// of two started together, one records and the other is refused (once its own file is ready, after its
// capture started).
TEST(OutputPlace, ARecordingHoldsItsFileUntilItEnds) {
    const struct {
        const char* description;
        bool firstIsRecording;  // before the second starts
    } cases[] = {
        {"the second starts while the first records", true},
        {"both start at once", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        RecordingSession session(quietMac);
        const auto folder = session.output().parent_path();
        auto first = session.launch(session.defaultArguments());
        std::optional<std::pair<std::vector<std::string>, ino_t>> before;
        if (c.firstIsRecording) {
            ASSERT_TRUE(first->waitForOutput(started));
            waitForFile(session.output());
            before.emplace(namesIn(folder), inodeOf(session.output()));
        }
        auto second = session.launch(session.defaultArguments());
        auto* const refused = refusedOf(*first, *second);
        ASSERT_NE(refused, nullptr) << "one of them is refused";
        auto& recording = refused == first.get() ? *second : *first;
        if (c.firstIsRecording) {
            EXPECT_EQ(refused, second.get());
        }

        expectFileFailed(refused->finish(20s), c.description, "otra grabación ya está grabando en ese archivo",
                         !c.firstIsRecording);
        if (before) {
            EXPECT_EQ(std::pair(namesIn(folder), inodeOf(session.output())), *before) << "the first's file untouched";
        }
        expectStoppedAs(stopAfter(recording, 1500ms), session.output());
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"llamada.m4a"});
    }
}

// The claim of a recorder that was killed goes with it: its file is a finished recording like any other,
// replaced by the next recording at once.
TEST(OutputPlace, AKilledRecordersFileIsFreeAgain) {
    RecordingSession session(quietMac);
    auto& killed = session.start();
    ASSERT_TRUE(killed.waitForOutput(started));
    waitForFile(session.output());
    ASSERT_EQ(kill(onlyChildOf(killed.pid()), SIGKILL), 0);
    killed.finish();
    const auto killedFile = inodeOf(session.output());

    auto& recording = session.start();
    ASSERT_TRUE(recording.waitForOutput(started));
    expectStoppedAs(stopAfter(recording, 1200ms), session.output());
    EXPECT_NE(inodeOf(session.output()), killedFile);
    EXPECT_EQ(namesIn(session.output().parent_path()), std::vector<std::string>{"llamada.m4a"});
}

// While it is recorded the file may be renamed, its folder moved, or its name given to something else:
// "stopped" tells where the file is and its own size, never what is at the output path by then, which is
// left as it is.
TEST(OutputPlace, StoppedTellsWhereItsFileIsNow) {
    const struct {
        const char* description;
        void (*change)(const fs::path& output);
        std::optional<std::string> endsAt;  // beside the recordings folder; none: nowhere
        std::string leftAtOutput;           // what the output path holds at the end, if anything
        std::vector<std::string> beside;    // in the folder where it ends, or the output's
    } cases[] = {
        {"renamed, and a symbolic link put at its path",
         [](const fs::path& output) {
             fs::rename(output, output.parent_path() / "renombrada.m4a");
             std::ofstream(output.parent_path() / "notas.txt") << "not audio";
             fs::create_symlink("notas.txt", output);
         },
         "call-recordings/renombrada.m4a",
         "not audio",
         {"llamada.m4a", "notas.txt", "renombrada.m4a"}},
        {"renamed, and another file put at its path",
         [](const fs::path& output) {
             fs::rename(output, output.parent_path() / "renombrada.m4a");
             std::ofstream(output) << "otro.";
         },
         "call-recordings/renombrada.m4a",
         "otro.",
         {"llamada.m4a", "renombrada.m4a"}},
        {"its folder moved",
         [](const fs::path& output) {
             fs::rename(output.parent_path(), output.parent_path().parent_path() / "antiguas");
         },
         "antiguas/llamada.m4a",
         "",
         {"llamada.m4a"}},
        {"deleted, and another file put at its path",
         [](const fs::path& output) {
             fs::remove(output);
             std::ofstream(output) << "otro.";
         },
         std::nullopt,
         "otro.",
         {"llamada.m4a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        RecordingSession session(quietMac);
        const auto output = session.output();
        auto& program = session.start();
        ASSERT_TRUE(program.waitForOutput(started));
        waitForFile(output);
        std::this_thread::sleep_for(1200ms);
        c.change(output);
        const auto result = stopAfter(program, 1200ms);

        if (c.leftAtOutput.empty()) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(output)));
        } else {
            EXPECT_EQ(contentsOf(output), c.leftAtOutput);
        }
        const auto file = output.parent_path().parent_path() / c.endsAt.value_or("call-recordings/llamada.m4a");
        EXPECT_EQ(namesIn(file.parent_path()), c.beside);
        if (c.endsAt) {
            const auto events = expectStoppedAs(result, file);
            EXPECT_TRUE(eventsNamed(events, "warning").empty()) << result.standardOutput;
            continue;
        }
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        const auto events = parseEvents(result.standardOutput);
        ASSERT_GE(events.size(), 2u);
        const auto& warning = events[events.size() - 2];
        EXPECT_EQ(warning["event"], "warning");
        EXPECT_EQ(warning["code"], "file-moved");
        EXPECT_EQ(warning["output"], output.string());
        const auto& stopped = events.back();
        EXPECT_EQ(stopped["event"], "stopped");
        EXPECT_EQ(stopped["output"], output.string());
        EXPECT_GT(stopped["bytes"].get<std::int64_t>(), 4000)
            << "the size of the file it wrote: a second of audio at least";
    }
}

}  // namespace
