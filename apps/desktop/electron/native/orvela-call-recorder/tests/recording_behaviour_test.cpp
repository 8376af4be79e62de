// What a running recording does by itself: level reports, its length limit, and the fallback when the
// capture never starts. Real time on worlds whose devices are made to deliver or not.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "decoded_audio.h"
#include "event_lines.h"
#include "recording_session.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

json world(const char* microphoneSignal, bool microphoneDelivers = true, bool builtInDelivers = true,
           bool speakersDeliver = true) {
    auto world = json::parse(R"({
      "audio": {
        "devices": [
          { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Micrófono integrado", "input": [1],
            "sampleRate": 48000, "signal": { "sine": 440, "amplitude": 0.25 } },
          { "id": 43, "uid": "USBMic", "name": "Micrófono USB", "input": [1], "sampleRate": 48000 },
          { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Altavoces", "output": [2], "sampleRate": 48000 }
        ],
        "defaultInput": "BuiltInMicrophoneDevice",
        "defaultOutput": "BuiltInSpeakerDevice",
        "processes": []
      }
    })");
    auto& devices = world["audio"]["devices"];
    devices[1]["signal"] = json::parse(microphoneSignal);
    devices[1]["delivers"] = microphoneDelivers;
    devices[0]["delivers"] = builtInDelivers;
    devices[2]["delivers"] = speakersDeliver;
    return world;
}

// The reports whose interval held IO cycles: at least two, as one still being mixed when the report was made
// counts in the next. The capture runs, and is measured, while the file is still being opened, so a report of
// no frames written may hold levels.
std::vector<json> measuringReports(const std::vector<json>& levels) {
    std::vector<json> measuring;
    std::int64_t callbacksBefore = 0;
    for (const auto& level : levels) {
        const std::int64_t callbacks = level["callbacks"];
        if (callbacks > callbacksBefore + 1) measuring.push_back(level);
        callbacksBefore = callbacks;
    }
    return measuring;
}

TEST(RecordingBehaviour, LevelsMeasureEachSide) {
    RecordingSession session(world(R"({"constant": 0.5})").dump(),
                             {"--mic-uid", "USBMic", "--level-interval-ms", "200"});
    const auto result = session.recordFor(1200ms);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto levels = eventsNamed(parseEvents(result.standardOutput), "level");
    ASSERT_GE(levels.size(), 4u);
    for (const auto& level : levels) {
        EXPECT_EQ(level["paused"], false);
        EXPECT_EQ(level["system"], json::parse(R"({"rms": 0.0, "peak": 0.0})"));
    }
    const auto measuring = measuringReports(levels);
    EXPECT_GE(measuring.size(), 3u);
    for (const auto& level : measuring) EXPECT_EQ(level["mic"], json::parse(R"({"rms": 0.5, "peak": 0.5})")) << level;
    EXPECT_GT(levels.back()["callbacks"].get<int>(), levels.front()["callbacks"].get<int>());
}

TEST(RecordingBehaviour, MaxSecondsEndsWithAReportAtTheLimit) {
    RecordingSession session(world(R"("silence")").dump(), {"--max-seconds", "1", "--level-interval-ms", "300"});
    const auto result = session.start().finish(20s);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.back()["event"], "stopped");
    EXPECT_EQ(events.back()["reason"], "max-seconds");
    const auto levels = eventsNamed(events, "level");
    // Reports at 0.3, 0.6, 0.9 s and a last one at the limit; on a busy machine the one due at 0.9 s may
    // come late enough to be the last.
    EXPECT_GE(levels.size(), 3u);
    EXPECT_LE(levels.size(), 4u);
    EXPECT_GE(levels.back()["seconds"].get<double>(), 1.0);
}

TEST(RecordingBehaviour, AStalledMicrophoneFallsBackToTheBuiltInOneOnce) {
    RecordingSession session(world(R"({"sine": 1000, "amplitude": 0.2})", false).dump(), {"--mic-uid", "USBMic"});
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"event\":\"warning\"", 10s));
    ASSERT_TRUE(program.waitForOutput("\"uid\":\"BuiltInMicrophoneDevice\"", 10s)) << "a second start";
    std::this_thread::sleep_for(1s);
    program.write("stop\n");
    const auto result = program.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    const auto started = eventsNamed(events, "started");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0]["microphone"]["uid"], "USBMic");
    EXPECT_EQ(started[1]["microphone"]["uid"], "BuiltInMicrophoneDevice");
    const auto warnings = eventsNamed(events, "warning");
    ASSERT_EQ(warnings.size(), 1u);
    auto warning = warnings[0];
    warning.erase("ts");
    EXPECT_EQ(warning, json::parse(R"({"event": "warning", "code": "input-stalled",
        "message": "El micrófono elegido no entrega audio; se pasa al micrófono integrado", "microphone": "USBMic"})"));
    EXPECT_GT(eventsNamed(events, "stopped").at(0)["frames"].get<int>(), 0);
}

TEST(RecordingBehaviour, ACaptureThatNeverStartsGivesUpWithoutAFile) {
    const struct {
        const char* description;
        json world;
        std::vector<std::string> options;
        std::size_t warnings;
    } cases[] = {
        {"neither the chosen nor the built-in microphone delivers",
         world("null", false, false),
         {"--mic-uid", "USBMic"},
         1},
        {"the built-in microphone is the one that stalls", world("null", true, false), {}, 0},
        {"no microphone, and the output device never starts", world("null", true, true, false), {"--no-mic"}, 0},
    };
    for (const auto& c : cases) {
        RecordingSession session(c.world.dump(), c.options);
        const auto result = session.start().finish(30s);
        EXPECT_EQ(result.exitStatus, 1) << c.description;
        const auto events = parseEvents(result.standardOutput);
        EXPECT_EQ(eventsNamed(events, "warning").size(), c.warnings) << c.description;
        ASSERT_FALSE(events.empty()) << c.description;
        auto error = events.back();
        error.erase("ts");
        EXPECT_EQ(error, json::parse(R"({"event": "error", "code": "no-audio",
            "message": "La captura no arranca: ni el micrófono ni el audio del sistema entregan datos"})"))
            << c.description;
        for (const auto& level : eventsNamed(events, "level")) {
            EXPECT_EQ(level["mic"], json::parse(R"({"rms": 0.0, "peak": 0.0})")) << c.description;
        }
        EXPECT_FALSE(std::filesystem::exists(session.output())) << c.description;
    }
}

TEST(RecordingBehaviour, TheLimitHoldsAndLongIntervalsStayLongWhateverTheirSize) {
    const struct {
        const char* description;
        std::vector<std::string> options;
        bool stoppedByTheLimit;
    } cases[] = {
        {"a limit shorter than the interval", {"--max-seconds", "1", "--level-interval-ms", "3000"}, true},
        {"an interval of 2^58 + 1 ms", {"--level-interval-ms", "288230376151711745"}, false},
        {"an interval of 10^13 ms", {"--level-interval-ms", "10000000000000"}, false},
        {"the longest interval", {"--level-interval-ms", "9223372036854775807"}, false},
    };
    for (const auto& c : cases) {
        RecordingSession session(world(R"({"sine": 1000, "amplitude": 0.2})").dump(), c.options);
        auto& program = session.start();
        if (!c.stoppedByTheLimit) {
            ASSERT_TRUE(program.waitForOutput("\"event\":\"started\"")) << c.description;
            std::this_thread::sleep_for(1500ms);
            program.write("stop\n");
        }
        const auto result = program.finish(20s);
        ASSERT_EQ(result.exitStatus, 0) << c.description << result.standardError;
        const auto events = parseEvents(result.standardOutput);
        const auto& stopped = events.back();
        ASSERT_EQ(stopped["event"], "stopped") << c.description;
        const auto levels = eventsNamed(events, "level");
        if (c.stoppedByTheLimit) {
            EXPECT_EQ(stopped["reason"], "max-seconds") << c.description;
            EXPECT_LT(stopped["wallSeconds"].get<double>(), 2.5) << c.description << ": not at the next report, 3 s";
            ASSERT_EQ(levels.size(), 1u) << c.description << ": the report at the limit";
            EXPECT_GE(levels[0]["seconds"].get<double>(), 1.0) << c.description;
        } else {
            EXPECT_EQ(stopped["reason"], "stdin") << c.description;
            EXPECT_TRUE(levels.empty()) << c.description << ": the first report is ages away";
        }
    }
}

// A device gone wild: samples that are not finite numbers are silence, and figures too large to square
// in single precision are still reported, so every level event is written and the file plays.
TEST(RecordingBehaviour, WildSamplesNeverReachTheFileOrTheLevels) {
    const struct {
        const char* description;
        const char* signal;
        double rms;
    } cases[] = {
        {"infinite samples", R"({"constant": 1e39})", 0.0},
        {"samples whose square overflows", R"({"constant": 3e38})", 3e38},
    };
    for (const auto& c : cases) {
        RecordingSession session(world(c.signal).dump(), {"--mic-uid", "USBMic", "--level-interval-ms", "200"});
        const auto result = session.recordFor(1200ms);
        ASSERT_EQ(result.exitStatus, 0) << c.description << result.standardError;
        const auto events = parseEvents(result.standardOutput);
        const auto levels = eventsNamed(events, "level");
        ASSERT_GE(levels.size(), 3u) << c.description;
        for (const auto& level : measuringReports(levels)) {
            ASSERT_TRUE(level["mic"]["rms"].is_number()) << c.description << level;
            EXPECT_NEAR(level["mic"]["rms"].get<double>(), c.rms, c.rms * 1e-6) << c.description;
        }
        const auto frames = eventsNamed(events, "stopped").at(0)["frames"].get<double>();
        EXPECT_GT(frames, 0) << c.description;
        EXPECT_NEAR(static_cast<double>(decodeFile(session.output()).channelSamples.at(0).size()), frames, 2048)
            << c.description;
    }
}

TEST(RecordingBehaviour, TheRateOfTheDiagnosticLineIsNeverInExponentForm) {
    auto fastWorld = world(R"("silence")");
    fastWorld["audio"]["devices"][2]["sampleRate"] = 100000;
    RecordingSession session(fastWorld.dump(), {"--max-seconds", "0"});
    const auto result = session.start().finish(20s);
    EXPECT_NE(result.standardError.find(" rate=100000.0 "), std::string::npos) << result.standardError;
}

}  // namespace
