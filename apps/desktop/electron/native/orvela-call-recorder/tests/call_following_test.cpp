// Recordings that follow the call: the call app's microphone use is scripted with world phases.

#include <gtest/gtest.h>

#include <thread>

#include "decoded_audio.h"
#include "event_lines.h"
#include "recording_session.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// How long the call app's first state lasts before the scripted changes begin: phases count from the
// recorder's start, and on a loaded machine its main loop may run a second or more later. Recordings are
// as much longer.
constexpr auto lead = 2s;

// FaceTime playing 1 kHz; `capturing` lists, from 0 s, when its microphone use switches on and off:
// {{0, true}, {1.5, false}, ...}, each change but the first `lead` later.
json callWorld(const std::vector<std::pair<double, bool>>& capturing) {
    auto world = json::parse(R"({
      "audio": {
        "devices": [
          { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Micrófono", "input": [1], "sampleRate": 48000,
            "signal": { "sine": 440, "amplitude": 0.25 } },
          { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Altavoces", "output": [2], "sampleRate": 48000 }
        ],
        "defaultInput": "BuiltInMicrophoneDevice",
        "defaultOutput": "BuiltInSpeakerDevice"
      },
      "phases": []
    })");
    const auto process = [](bool input) {
        return json{{"objectId", 90},
                    {"pid", 812},
                    {"bundleId", "com.apple.FaceTime"},
                    {"path", "/Apps/FaceTime"},
                    {"input", input},
                    {"output", true},
                    {"signal", {{"sine", 1000}, {"amplitude", 0.2}}}};
    };
    for (const auto& [at, input] : capturing) {
        if (at == 0) {
            world["audio"]["processes"] = json::array({process(input)});
        } else {
            const double shifted = at + std::chrono::duration<double>(lead).count();
            world["phases"].push_back({{"at", shifted}, {"audio", {{"processes", json::array({process(input)})}}}});
        }
    }
    return world;
}

std::vector<std::string> namesOf(const std::vector<json>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) {
        const std::string name = event["event"];
        if (name != "level") names.push_back(name);
    }
    return names;
}

using Names = std::vector<std::string>;

TEST(CallFollowing, PausesAndResumesWithTheCallApp) {
    const struct {
        const char* description;
        std::vector<std::pair<double, bool>> capturing;
        std::chrono::milliseconds length;
        Names events;
    } cases[] = {
        {"a short quiet gap does not pause", {{0, true}, {1.0, false}, {1.1, true}}, 2000ms, {"started", "stopped"}},
        {"a longer one pauses; a short return does not resume",
         {{0, true}, {1.0, false}, {2.0, true}, {2.2, false}},
         3000ms,
         {"started", "paused", "stopped"}},
        {"a longer return resumes",
         {{0, true}, {1.0, false}, {2.0, true}},
         3500ms,
         {"started", "paused", "resumed", "stopped"}},
        {"nothing pauses before the call app was seen capturing",
         {{0, false}, {2.5, true}},
         2000ms,
         {"started", "stopped"}},
    };
    for (const auto& c : cases) {
        RecordingSession session(callWorld(c.capturing).dump(), {"--follow-telephony"});
        const auto result = session.recordFor(c.length + lead);
        EXPECT_EQ(result.exitStatus, 0) << c.description << result.standardError;
        const auto events = parseEvents(result.standardOutput);
        EXPECT_EQ(namesOf(events), c.events) << c.description;
        for (const auto& paused : eventsNamed(events, "paused")) {
            EXPECT_EQ(paused["reason"], "telephony-idle");
            EXPECT_GT(paused["seconds"].get<double>(), 0.5);
        }
    }
}

TEST(CallFollowing, FinalPreventsAnyResumeAndAStopWhilePausedClosesTheFile) {
    RecordingSession session(callWorld({{0, true}, {1.0, false}, {2.0, true}}).dump(), {"--follow-telephony"});
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"event\":\"paused\"", 10s));
    program.write("final\n");
    std::this_thread::sleep_for(1500ms);
    program.write("stop\n");
    const auto result = program.finish();
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    EXPECT_EQ(namesOf(events), (Names{"started", "paused", "stopped"}));
    const auto paused = eventsNamed(events, "paused").at(0);
    const auto stopped = eventsNamed(events, "stopped").at(0);
    EXPECT_EQ(stopped["seconds"], paused["seconds"]) << "nothing is written while paused";
    EXPECT_EQ(eventsNamed(events, "level").back()["paused"], true);
    EXPECT_NEAR(decodeFile(session.output()).seconds(), stopped["seconds"].get<double>(), 0.1);
}

TEST(CallFollowing, AResumeAtAnotherRateWritesOnIntoTheSameFile) {
    auto world = callWorld({{0, true}, {1.5, false}, {2.5, true}});
    // While paused the speakers switch to 44.1 kHz: the new graph runs at that rate.
    auto& phase = world["phases"][1];
    phase["audio"]["devices"] = world["audio"]["devices"];
    phase["audio"]["devices"][1]["sampleRate"] = 44100;
    RecordingSession session(world.dump(), {"--follow-telephony"});
    const auto result = session.recordFor(4500ms + lead);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    ASSERT_EQ(namesOf(events), (Names{"started", "paused", "resumed", "stopped"}));
    EXPECT_EQ(eventsNamed(events, "resumed")[0]["sampleRate"], 44100.0);
    const auto stopped = eventsNamed(events, "stopped")[0];
    EXPECT_EQ(stopped["sampleRate"], 48000.0);

    const auto audio = decodeFile(session.output());
    EXPECT_EQ(audio.sampleRate, 48000.0);
    const double written = static_cast<double>(stopped["frames"].get<std::int64_t>()) / 48000.0;
    EXPECT_NEAR(audio.seconds(), written, 0.05);
    // The last second comes from the 44.1 kHz graph, resampled: the tones keep their pitch.
    const auto& left = audio.channelSamples[0];
    const auto& right = audio.channelSamples[1];
    const std::vector<float> leftTail(left.end() - 48000, left.end() - 4800);
    const std::vector<float> rightTail(right.end() - 48000, right.end() - 4800);
    EXPECT_GT(toneLevel(leftTail, 48000, 440), 0.15);
    EXPECT_GT(toneLevel(rightTail, 48000, 1000), 0.12);
    EXPECT_LT(toneLevel(rightTail, 48000, 1088), 0.03) << "a tone played 44.1 kHz samples as 48 kHz would be here";
}

TEST(CallFollowing, AFailedResumeIsReportedOnceAndTheRecordingGoesOnPaused) {
    auto world = callWorld({{0, true}, {1.0, false}, {2.0, true}});
    world["phases"][1]["audio"]["failures"] = {{"createProcessTap", -1}};
    RecordingSession session(world.dump(), {"--follow-telephony", "--level-interval-ms", "200"});
    const auto result = session.recordFor(4000ms + lead);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    EXPECT_EQ(namesOf(events), (Names{"started", "paused", "warning", "stopped"}));
    auto warning = eventsNamed(events, "warning").at(0);
    warning.erase("ts");
    EXPECT_EQ(warning, (json{{"event", "warning"},
                             {"code", "resume-failed"},
                             {"message",
                              "No se pudo crear el tap de audio del sistema (¿permiso «Grabación de audio "
                              "del sistema» denegado?)"}}));
    const auto levels = eventsNamed(events, "level");
    EXPECT_EQ(levels.back()["paused"], true);
    EXPECT_EQ(levels.back()["mic"], json::parse(R"({"rms": 0.0, "peak": 0.0})"));
}

}  // namespace
