// A microphone that goes away from the PipeWire server in the middle of a recording: the recording goes on,
// into the same file, from the default source. This binary's tests run alone on the server, whose default
// source the test feeds.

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
#include "virtual_source.h"

namespace {

using namespace std::chrono_literals;

double leftLevel(const DecodedAudio& audio, double from, double to, double hz) {
    return toneLevel(stretch(audio.channelSamples.at(0), audio.sampleRate, from, to), audio.sampleRate, hz);
}

TEST(PipeWireMicrophoneLoss, ADestroyedMicrophoneIsReplacedByTheDefaultSourceIntoTheSameFile) {
    const auto& server = testServer();
    const ToneFile headsetTone({.hz = 440, .amplitude = 0.25, .seconds = 60, .channels = 1});
    const ToneFile defaultTone({.hz = 700, .amplitude = 0.25, .seconds = 60, .channels = 1});
    VirtualSource headset("Headset microphone", "MONO");
    AudioClient headsetFeed(AudioClient::Mode::playback, headsetTone.path(), {.autoconnect = false});
    headsetFeed.linkInto(headset.name());
    AudioClient defaultFeed(AudioClient::Mode::playback, defaultTone.path(), {.autoconnect = false});
    defaultFeed.linkInto(server.microphone);

    RecordingSession session(quietMac, {"--mic-uid", headset.name()});
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"event\":\"started\""));
    std::this_thread::sleep_for(1500ms);
    headset.destroy();
    EXPECT_TRUE(program.waitForOutput("\"code\":\"capture-lost\""));
    std::this_thread::sleep_for(2s);
    program.write("stop\n");
    const auto result = program.finish();
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;

    const auto events = parseEvents(result.standardOutput);
    ASSERT_EQ(eventsNamed(events, "started").size(), 1u) << "the same recording goes on";
    EXPECT_EQ(eventsNamed(events, "started")[0]["microphone"]["uid"], headset.name());
    const auto warnings = eventsNamed(events, "warning");
    ASSERT_EQ(warnings.size(), 1u) << result.standardOutput;
    EXPECT_EQ(warnings[0]["code"], "capture-lost");
    EXPECT_EQ(warnings[0]["microphone"], headset.name());
    const auto stopped = expectStoppedDescribesItsFile(events);
    ASSERT_FALSE(stopped.is_null());
    EXPECT_EQ(stopped["reason"], "stdin");

    const auto audio = decodeFile(session.output());
    const double seconds = audio.seconds();
    EXPECT_GT(leftLevel(audio, 0.3, 1.2, 440), 0.05) << "the chosen microphone, before it went";
    EXPECT_LT(leftLevel(audio, 0.3, 1.2, 700), 0.01) << "and not the default one";
    EXPECT_GT(leftLevel(audio, seconds - 1.5, seconds - 0.3, 700), 0.05) << "the default source, after";
    EXPECT_LT(leftLevel(audio, seconds - 1.5, seconds - 0.3, 440), 0.01) << "and nothing of the one that went";
}

}  // namespace
