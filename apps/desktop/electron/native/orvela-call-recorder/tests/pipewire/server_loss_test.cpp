// The audio server dies in the middle of a recording: the recording ends in order, with the file it has.
// It takes the server away, so it runs in a session of its own (its CTest entry starts one), never in the
// session the other tests share.

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "decoded_audio.h"
#include "event_lines.h"
#include "quiet_mac.h"
#include "recording_session.h"
#include "stopped_recording.h"
#include "test_server.h"

namespace {

using namespace std::chrono_literals;

TEST(PipeWireServerLoss, ARecordingWhoseServerDiesEndsWithItsFile) {
    const auto& server = testServer();
    RecordingSession session(quietMac);
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"event\":\"started\""));
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(kill(server.pipewire, SIGKILL), 0);
    const auto result = program.finish();
    EXPECT_FALSE(result.timedOut) << "the recorder went on without its server";
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;

    const auto events = parseEvents(result.standardOutput);
    const auto stopped = expectStoppedDescribesItsFile(events);
    ASSERT_FALSE(stopped.is_null()) << result.standardOutput;
    EXPECT_EQ(stopped["reason"], "capture-lost");
    EXPECT_GT(decodeFile(session.output()).seconds(), 1.0) << "what was recorded before stays";
}

}  // namespace
