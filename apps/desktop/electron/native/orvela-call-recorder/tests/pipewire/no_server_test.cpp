// A session without an audio server: every command that needs one says so at once, in one "error", instead
// of waiting for a server that will not come.

#include <gtest/gtest.h>

#include <filesystem>

#include "event_lines.h"
#include "program_run.h"
#include "quiet_mac.h"
#include "recording_session.h"

namespace {

using namespace std::chrono_literals;

// The goal is two seconds; a slow or loaded machine may take longer without anything being wrong.
constexpr auto patience = 10s;

void expectUnavailable(const ProgramResult& result, const std::string& description) {
    EXPECT_FALSE(result.timedOut) << description << ": still waiting after " << patience.count() << " s";
    EXPECT_EQ(result.exitStatus, 1) << description << "\n" << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    ASSERT_EQ(events.size(), 1u) << description << "\n" << result.standardOutput;
    EXPECT_EQ(events[0]["event"], "error") << description;
    EXPECT_EQ(events[0].value("code", ""), "audio-unavailable") << description << ": " << events[0];
}

TEST(PipeWireWithoutServer, EveryAudioCommandEndsInOneErrorAtOnce) {
    RecordingSession session(quietMac);
    // A runtime folder of the test's own, where no server listens.
    const auto runtime = session.applicationSupport().parent_path() / "runtime";
    std::filesystem::create_directory(runtime);
    session.setEnvironment("XDG_RUNTIME_DIR", runtime.string());

    for (const char* command : {"devices", "processes"}) {
        expectUnavailable(runProgram({.path = RECORDER_PATH,
                                      .arguments = {command},
                                      .environment = {{"XDG_RUNTIME_DIR", runtime.string()}},
                                      .timeout = patience}),
                          command);
    }
    expectUnavailable(session.start().finish(patience), "record");
    EXPECT_FALSE(std::filesystem::exists(session.output())) << "a recording that never started leaves no file";
}

}  // namespace
