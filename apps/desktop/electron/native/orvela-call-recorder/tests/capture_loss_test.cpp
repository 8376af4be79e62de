// A microphone that falls silent in the middle of a recording: the capture is rebuilt once on the built-in
// microphone and goes on into the same file; when nothing is left to record from, the recording ends with
// what it holds. Real time, on worlds whose devices stop delivering or vanish in a phase.

#include <gtest/gtest.h>

#include "decoded_audio.h"
#include "event_lines.h"
#include "recording_session.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr double rate = 48000;

json devices(bool usbDelivers) {
    auto list = json::parse(R"([
      { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Micrófono integrado", "input": [1],
        "sampleRate": 48000, "signal": { "sine": 440, "amplitude": 0.25 } },
      { "id": 43, "uid": "USBMic", "name": "Micrófono USB", "input": [1], "sampleRate": 48000,
        "signal": { "sine": 700, "amplitude": 0.25 } },
      { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Altavoces", "output": [2], "sampleRate": 48000 }
    ])");
    list[1]["delivers"] = usbDelivers;
    return list;
}

// The USB microphone records until `at` seconds, when `later` replaces the devices.
json worldWhereDevicesChange(double at, const json& later) {
    return {{"audio",
             {{"devices", devices(true)},
              {"defaultInput", "BuiltInMicrophoneDevice"},
              {"defaultOutput", "BuiltInSpeakerDevice"}}},
            {"phases", json::array({{{"at", at}, {"audio", {{"devices", later}}}}})}};
}

TEST(CaptureLoss, AnUnpluggedMicrophoneIsReplacedByTheBuiltInOneIntoTheSameFile) {
    RecordingSession session(worldWhereDevicesChange(3.0, devices(false)).dump(), {"--mic-uid", "USBMic"});
    const auto result = session.recordPast("\"code\":\"capture-lost\"", 1500ms);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    ASSERT_EQ(eventsNamed(events, "started").size(), 1u) << "the same recording goes on";
    const auto warnings = eventsNamed(events, "warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0]["microphone"], "USBMic");
    EXPECT_GE(warnings[0]["gapSeconds"].get<double>(), 2.0) << "the silence it took to notice is lost";
    const auto stopped = eventsNamed(events, "stopped").at(0);
    EXPECT_EQ(stopped["reason"], "stdin");

    const auto audio = decodeFile(session.output());
    const auto& left = audio.channelSamples.at(0);
    EXPECT_NEAR(static_cast<double>(left.size()), stopped["frames"].get<double>(), 2048);
    // Phases count from the program's start, which a loaded machine may make late: the first moments of
    // the file are the ones surely before the phase.
    const auto before = stretch(left, rate, 0.2, 0.9);
    EXPECT_GT(toneLevel(before, rate, 700), 0.15) << "the USB microphone, before it went";
    const auto after =
        stretch(left, rate, static_cast<double>(left.size()) / rate - 1.0, static_cast<double>(left.size()) / rate);
    EXPECT_GT(toneLevel(after, rate, 440), 0.15) << "the built-in microphone, after";
    EXPECT_LT(toneLevel(after, rate, 700), 0.02);
}

// Every device unplugged, or the audio server gone (its devices with it): the file holds what was heard.
TEST(CaptureLoss, WithNothingLeftToRecordFromTheRecordingEndsWithWhatItHolds) {
    const struct {
        const char* description;
        json phaseAudio;
    } cases[] = {
        {"every device unplugged", {{"devices", json::array()}}},
        {"the audio server gone", {{"failures", {{"hardwareNotRunning", true}}}}},
    };
    for (const auto& c : cases) {
        auto world = worldWhereDevicesChange(3.0, json::array());
        world["phases"][0]["audio"] = c.phaseAudio;
        RecordingSession session(world.dump(), {"--mic-uid", "USBMic"});
        const auto result = session.start().finish(30s);
        ASSERT_EQ(result.exitStatus, 0) << c.description << result.standardError;
        const auto events = parseEvents(result.standardOutput);
        const auto warnings = eventsNamed(events, "warning");
        ASSERT_EQ(warnings.size(), 1u) << c.description;
        EXPECT_GT(warnings[0]["gapSeconds"].get<double>(), 0.0) << c.description << ": up to the end";
        const auto& stopped = events.back();
        EXPECT_EQ(stopped["event"], "stopped") << c.description;
        EXPECT_EQ(stopped["reason"], "capture-lost") << c.description;
        const std::int64_t frames = stopped["frames"];
        EXPECT_GT(frames, static_cast<std::int64_t>(rate)) << c.description;
        EXPECT_NEAR(static_cast<double>(decodeFile(session.output()).channelSamples.at(0).size()),
                    static_cast<double>(frames), 2048)
            << c.description;
    }
}

}  // namespace
