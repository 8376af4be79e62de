// A desktop application that stops reading the events (its main thread busy for a minute) must cost no
// audio and no stop: the recording goes on whole, a stop is honoured at once, the events wait in order,
// and a reader that never comes back does not keep the program alive.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "decoded_audio.h"
#include "event_lines.h"
#include "quiet_mac.h"
#include "recording_session.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A pipe this small is full after a dozen events, so a short stall stands for a long one.
constexpr int smallPipe = 4096;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

TEST(StalledReader, TheRecordingGoesOnWholeAndTheStopIsHonouredAtOnce) {
    RecordingSession session(quietMac, {"--level-interval-ms", "100"});
    session.limitOutputPipe(smallPipe);
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"event\":\"started\""));
    const auto started = Clock::now();
    program.pauseOutput();
    std::this_thread::sleep_for(5s);
    program.write("stop\n");
    const auto stopSent = Clock::now();
    // Long enough that a stop waiting on the reader would show in the figures.
    std::this_thread::sleep_for(3s);
    const auto result = program.finish();
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;

    const auto events = parseEvents(result.standardOutput);
    const auto stopped = eventsNamed(events, "stopped").at(0);
    const double wall = stopped["wallSeconds"];
    EXPECT_LT(wall, secondsBetween(started, stopSent) + 2.0) << "the stop waited for the reader";
    const double seconds = stopped["seconds"];
    EXPECT_NEAR(seconds, wall, 0.5) << "audio was lost while the reader was away";
    const std::int64_t frames = stopped["frames"];
    const auto audio = decodeFile(session.output());
    EXPECT_NEAR(static_cast<double>(audio.channelSamples.at(0).size()), static_cast<double>(frames), 2048);

    std::int64_t skipped = 0;
    for (const auto& level : eventsNamed(events, "level")) skipped += level.value("skipped", 0);
    EXPECT_GT(skipped, 0) << "stale level reports are coalesced while nobody reads";
    EXPECT_EQ(events.back()["event"], "stopped");
}

TEST(StalledReader, AReaderThatNeverReadsAgainDoesNotKeepTheRecorderAlive) {
    RecordingSession session(quietMac, {"--level-interval-ms", "100"});
    session.limitOutputPipe(smallPipe);
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"event\":\"started\""));
    const auto result = stopWithoutReading(program, 3s);
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_NE(result.standardError.find("No se entregaron"), std::string::npos) << result.standardError;
    EXPECT_EQ(result.standardOutput.find("\"event\":\"stopped\""), std::string::npos);
    // The file was finished all the same: whole, and as long as the recording.
    const auto audio = decodeFile(session.output());
    EXPECT_GT(static_cast<double>(audio.channelSamples.at(0).size()) / audio.sampleRate, 2.5);
}

}  // namespace
