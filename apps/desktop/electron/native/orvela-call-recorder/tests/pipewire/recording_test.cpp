// A call recorded from a PipeWire server through the desktop-app stand-in: the microphone's feed on the left,
// what the applications play on the right, but for an excluded one; decoded and checked tone by tone. The
// tests of this binary run alone on the server, whose default sink and source every recording hears.

#include <gtest/gtest.h>

#include <thread>

#include "audio_client.h"
#include "decoded_audio.h"
#include "event_lines.h"
#include "quiet_mac.h"
#include "recording_session.h"
#include "stopped_recording.h"
#include "test_server.h"
#include "tone_file.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The amplitude of a tone in a stretch of one channel.
double level(const DecodedAudio& audio, int channel, double from, double to, double hz) {
    return toneLevel(stretch(audio.channelSamples.at(static_cast<std::size_t>(channel)), audio.sampleRate, from, to),
                     audio.sampleRate, hz);
}

constexpr int left = 0;
constexpr int right = 1;

// A tone is heard when it stands well above the tones that must not be there: pure tones through AAC keep
// their level within about 15 %, and what leaks between them stays far below a tenth.
constexpr double heard = 0.05;
constexpr double absent = 0.01;

TEST(PipeWireRecording, MicrophoneLeftApplicationsRightAnExcludedOneAndLateOnesAsTheyCome) {
    const auto& server = testServer();
    const ToneFile microphoneTone({.hz = 440, .amplitude = 0.25, .seconds = 60, .channels = 1});
    const ToneFile callTone({.hz = 1000, .amplitude = 0.2, .seconds = 60});
    const ToneFile excludedTone({.hz = 700, .amplitude = 0.3, .seconds = 60});
    const ToneFile lateTone({.hz = 1500, .amplitude = 0.2, .seconds = 60});

    AudioClient feed(AudioClient::Mode::playback, microphoneTone.path(), {.autoconnect = false});
    feed.linkInto(server.microphone);
    AudioClient call(AudioClient::Mode::playback, callTone.path());
    AudioClient excluded(AudioClient::Mode::playback, excludedTone.path());
    ASSERT_TRUE(call.waitForState("running"));
    ASSERT_TRUE(excluded.waitForState("running"));

    RecordingSession session(quietMac, {"--exclude-pid", std::to_string(excluded.pid())});
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"event\":\"started\""));
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2s);
    AudioClient late(AudioClient::Mode::playback, lateTone.path());
    ASSERT_TRUE(late.waitForState("running"));
    const double lateFrom = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::this_thread::sleep_for(3s);
    program.write("stop\n");
    const auto result = program.finish();
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;

    const auto events = parseEvents(result.standardOutput);
    const auto startedEvent = eventsNamed(events, "started").at(0);
    EXPECT_EQ(startedEvent["microphone"]["uid"], server.microphone);
    const auto& excludedProcesses = startedEvent["excludedProcesses"];
    EXPECT_TRUE(std::any_of(excludedProcesses.begin(), excludedProcesses.end(), [&](const json& p) {
        return p["pid"] == excluded.pid();
    })) << excludedProcesses;
    const auto stopped = expectStoppedDescribesItsFile(events);
    ASSERT_FALSE(stopped.is_null());
    EXPECT_EQ(stopped["reason"], "stdin");

    const auto audio = decodeFile(session.output());
    ASSERT_EQ(audio.channels, 2);
    const double seconds = audio.seconds();
    EXPECT_NEAR(seconds, stopped["wallSeconds"].get<double>(), 1.0) << "at most a fragment's worth apart";
    const double end = seconds - 0.3;

    EXPECT_GT(level(audio, left, 0.3, end, 440), heard) << "the microphone";
    for (const double hz : {1000.0, 700.0, 1500.0})
        EXPECT_LT(level(audio, left, 0.3, end, hz), absent) << hz << " Hz is played, not said";

    EXPECT_GT(level(audio, right, 0.3, end, 1000), heard) << "the call";
    EXPECT_LT(level(audio, right, 0.3, end, 440), absent) << "the microphone is not played";
    EXPECT_LT(level(audio, right, 0.3, end, 700), absent) << "the excluded player";
    EXPECT_LT(level(audio, right, 0.3, 1.5, 1500), absent) << "the late player before it started";
    EXPECT_GT(level(audio, right, lateFrom + 0.7, end, 1500), heard) << "the late player once it plays";
}

}  // namespace
