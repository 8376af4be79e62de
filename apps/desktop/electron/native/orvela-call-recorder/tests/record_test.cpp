// Recordings end to end: the desktop-app stand-in starts "record" on a simulated Mac, the test stops it
// and decodes the file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "decoded_audio.h"
#include "event_lines.h"
#include "recording_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

// A call on FaceTime (1 kHz), music from an excluded pid (2.5 kHz) and the desktop application itself
// (3 kHz, excluded by its bundle), with a 440 Hz microphone.
json callWorld() {
    return json::parse(R"({
      "audio": {
        "devices": [
          { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Micrófono", "input": [1], "sampleRate": 48000,
            "signal": { "sine": 440, "amplitude": 0.25 } },
          { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Altavoces", "output": [2], "sampleRate": 48000 }
        ],
        "defaultInput": "BuiltInMicrophoneDevice",
        "defaultOutput": "BuiltInSpeakerDevice",
        "processes": [
          { "objectId": 90, "pid": 812, "bundleId": "com.apple.FaceTime", "path": "/Apps/FaceTime", "input": true,
            "output": true, "signal": { "sine": 1000, "amplitude": 0.2 } },
          { "objectId": 91, "pid": 813, "bundleId": "com.example.music", "path": "/Apps/Music", "output": true,
            "signal": { "sine": 2500, "amplitude": 0.3 } },
          { "objectId": 92, "pid": 814, "bundleId": "orvela.os.desktop", "path": "/Apps/ORVELA OS", "output": true,
            "signal": { "sine": 3000, "amplitude": 0.3 } }
        ]
      }
    })");
}

std::vector<json> eventsOf(const ProgramResult& result) {
    return parseEvents(result.standardOutput);
}

// The events but the periodic "level" reports.
std::vector<json> milestonesOf(const ProgramResult& result) {
    auto events = eventsOf(result);
    std::erase_if(events, [](const json& event) { return event["event"] == "level"; });
    return events;
}

json withoutTimestamp(json event) {
    event.erase("ts");
    return event;
}

// The tones of each side, from the middle of the file (away from the encoder's edges).
struct Sides {
    std::vector<float> left;
    std::vector<float> right;
    double sampleRate;
};

Sides middleOf(const DecodedAudio& audio) {
    const auto& left = audio.channelSamples.at(0);
    const auto begin = static_cast<std::ptrdiff_t>(left.size() / 4);
    const auto end = static_cast<std::ptrdiff_t>(left.size() * 3 / 4);
    return {std::vector<float>(left.begin() + begin, left.begin() + end),
            std::vector<float>(audio.channelSamples.at(1).begin() + begin, audio.channelSamples.at(1).begin() + end),
            audio.sampleRate};
}

TEST(Record, ACallIsRecordedMicrophoneLeftSystemRight) {
    RecordingSession session(callWorld().dump(), {"--exclude-pid", "813"});
    const auto result = session.recordFor(2s);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = milestonesOf(result);
    ASSERT_EQ(events.size(), 2u) << result.standardOutput;

    const auto output = session.output().string();
    auto started = json::parse(R"({"event": "started", "sampleRate": 48000.0,
                 "microphone": {"uid": "BuiltInMicrophoneDevice", "name": "Micrófono", "channels": 1},
                 "excludedProcesses": [
                   {"objectId": 91, "pid": 813, "bundleId": "com.example.music", "name": "Music", "path": "/Apps/Music",
                    "input": false, "output": true},
                   {"objectId": 92, "pid": 814, "bundleId": "orvela.os.desktop", "name": "ORVELA OS",
                    "path": "/Apps/ORVELA OS", "input": false, "output": true}],
                 "channels": {"left": "microphone", "right": "system"}, "followTelephony": false})");
    started["output"] = output;
    EXPECT_EQ(withoutTimestamp(events[0]), started);

    const auto& stopped = events[1];
    EXPECT_EQ(stopped["event"], "stopped");
    EXPECT_EQ(stopped["reason"], "stdin");
    EXPECT_EQ(stopped["output"], output);
    EXPECT_EQ(stopped["sampleRate"], 48000.0);
    const std::int64_t frames = stopped["frames"];
    EXPECT_GT(frames, 48000 * 3 / 2);
    EXPECT_EQ(stopped["seconds"], std::round(frames / 4800.0) / 10);
    EXPECT_NEAR(stopped["wallSeconds"].get<double>(), 2.0, 0.6);
    EXPECT_EQ(stopped["bytes"], fs::file_size(session.output()));

    struct stat status {};
    ASSERT_EQ(stat(output.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    const auto audio = decodeFile(session.output());
    EXPECT_EQ(audio.codec, "aac");
    ASSERT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.sampleRate, 48000.0);
    EXPECT_NEAR(static_cast<double>(audio.channelSamples[0].size()), static_cast<double>(frames), 2048);
    const auto sides = middleOf(audio);
    EXPECT_GT(toneLevel(sides.left, sides.sampleRate, 440), 0.15);
    EXPECT_LT(toneLevel(sides.left, sides.sampleRate, 1000), 0.02);
    EXPECT_GT(toneLevel(sides.right, sides.sampleRate, 1000), 0.12);
    EXPECT_LT(toneLevel(sides.right, sides.sampleRate, 440), 0.02);
    EXPECT_LT(toneLevel(sides.right, sides.sampleRate, 2500), 0.02) << "an excluded pid is not heard";
    EXPECT_LT(toneLevel(sides.right, sides.sampleRate, 3000), 0.02) << "the desktop application is not heard";
}

// The capture runs, and "started" is reported, before the file is open: what is heard meanwhile waits for it.
// Every IO cycle counted by the last report is in the file, which decodes to the frames "stopped" reports
// (and the padding of its last AAC frame) and carries the microphone from its first 20 ms: the encoder's
// priming is trimmed by the edit list of the completed file.
TEST(Record, WhatIsHeardBeforeTheFileIsOpenIsKept) {
    constexpr std::int64_t ioBufferFrames = 512;  // the world's default
    constexpr std::int64_t aacFrame = 1024;
    RecordingSession session(callWorld().dump(), {"--level-interval-ms", "100"});
    const auto result = session.recordFor(1500ms);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = eventsOf(result);
    const auto levels = eventsNamed(events, "level");
    ASSERT_FALSE(levels.empty()) << result.standardOutput;
    const std::int64_t frames = eventsNamed(events, "stopped").at(0)["frames"];
    EXPECT_GE(frames, levels.back()["callbacks"].get<std::int64_t>() * ioBufferFrames);

    const auto audio = decodeFile(session.output());
    const auto& left = audio.channelSamples.at(0);
    EXPECT_GE(std::ssize(left), frames);
    EXPECT_LT(std::ssize(left), frames + aacFrame);
    const std::vector<float> first(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(audio.sampleRate / 50));
    EXPECT_GT(toneLevel(first, audio.sampleRate, 440), 0.15);
    EXPECT_LT(toneLevel(first, audio.sampleRate, 1000), 0.02);
}

TEST(Record, EveryStopEndsInOneStoppedEvent) {
    const struct {
        const char* description;
        void (*stop)(RunningProgram&);
        const char* reason;
    } cases[] = {
        {"end of input", [](RunningProgram& p) { p.closeInput(); }, "stdin"},
        {"SIGINT", [](RunningProgram& p) { p.signal(SIGINT); }, "signal"},
        {"SIGTERM", [](RunningProgram& p) { p.signal(SIGTERM); }, "signal"},
        {"SIGHUP", [](RunningProgram& p) { p.signal(SIGHUP); }, "signal"},
        {"stop twice", [](RunningProgram& p) { p.write("  stop \nstop\n"); }, "stdin"},
        // The two channels race to the main queue: either may win, but only one stop happens.
        {"a signal and a stop together",
         [](RunningProgram& p) {
             p.signal(SIGTERM);
             p.write("stop\n");
         },
         nullptr},
    };
    for (const auto& c : cases) {
        RecordingSession session(callWorld().dump());
        auto& program = session.start();
        ASSERT_TRUE(program.waitForOutput("\"event\":\"started\"")) << c.description;
        std::this_thread::sleep_for(500ms);
        program.write("final\nSTOP\n");
        c.stop(program);
        const auto result = program.finish();
        EXPECT_EQ(result.exitStatus, 0) << c.description << result.standardError;
        const auto stopped = eventsNamed(eventsOf(result), "stopped");
        ASSERT_EQ(stopped.size(), 1u) << c.description;
        if (c.reason != nullptr) {
            EXPECT_EQ(stopped[0]["reason"], c.reason) << c.description;
        }
        EXPECT_GT(decodeFile(session.output()).channelSamples.at(0).size(), 0u) << c.description;
    }
}

TEST(Record, WithoutMicrophoneTheLeftSideIsSilent) {
    RecordingSession session(callWorld().dump(), {"--no-mic"});
    const auto result = session.recordFor(1500ms);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto started = eventsNamed(eventsOf(result), "started").at(0);
    EXPECT_EQ(started["microphone"], json::parse(R"({"uid": "", "name": "", "channels": 0})"));
    const auto sides = middleOf(decodeFile(session.output()));
    EXPECT_LT(rms(sides.left, 0, sides.left.size()), 1e-3);
    EXPECT_GT(toneLevel(sides.right, sides.sampleRate, 1000), 0.12);
}

TEST(Record, SourcesKeepTheirSidesWhateverTheirOrderAndWidth) {
    const struct {
        const char* description;
        void (*change)(json& world);
        const char* layoutLine;
        double micLevel;  // of 440 Hz on the left
    } cases[] = {
        {"the tap first, a mono microphone", [](json& w) { w["audio"]["tapFirst"] = true; },
         "layout=[2, 1] mic=1 tap=2 tapFirst=true", 0.15},
        {"a stereo microphone, one channel silent: its mean",
         [](json& w) {
             w["audio"]["devices"][0]["input"] = json::array({2});
             w["audio"]["devices"][0]["signal"] = json::parse(R"([{"sine": 440, "amplitude": 0.25}, "silence"])");
         },
         "layout=[2, 2] mic=2 tap=2 tapFirst=false", 0.08},
    };
    for (const auto& c : cases) {
        auto world = callWorld();
        world["audio"]["ioBufferFrames"] = 480;
        c.change(world);
        RecordingSession session(world.dump());
        const auto result = session.recordFor(1500ms);
        ASSERT_EQ(result.exitStatus, 0) << c.description << result.standardError;
        EXPECT_NE(result.standardError.find(c.layoutLine), std::string::npos) << c.description << result.standardError;
        const auto sides = middleOf(decodeFile(session.output()));
        EXPECT_GT(toneLevel(sides.left, sides.sampleRate, 440), c.micLevel) << c.description;
        EXPECT_LT(toneLevel(sides.left, sides.sampleRate, 1000), 0.02) << c.description;
        EXPECT_GT(toneLevel(sides.right, sides.sampleRate, 1000), 0.12) << c.description;
    }
}

// A headset as the default output brings its own microphone (here 700 Hz) into the aggregate: it must
// never take the chosen microphone's place on the left, nor be mixed into the call on the right.
TEST(Record, AHeadsetAsTheOutputNeverTakesTheMicrophonesPlace) {
    const struct {
        const char* description;
        bool tapFirst;
        bool headsetIsTheMicrophone;
        const char* micUID;
        double leftTone;
    } cases[] = {
        {"the built-in microphone, the tap last", false, false, "BuiltInMicrophoneDevice", 440},
        {"the built-in microphone, the tap first", true, false, "BuiltInMicrophoneDevice", 440},
        {"the headset's own microphone", false, true, "Headset", 700},
        {"the headset's own microphone, the tap first", true, true, "Headset", 700},
    };
    for (const auto& c : cases) {
        auto world = callWorld();
        world["audio"]["devices"].push_back(json::parse(R"({"id": 60, "uid": "Headset", "name": "Auriculares",
            "input": [1], "output": [2], "sampleRate": 48000, "signal": {"sine": 700, "amplitude": 0.25}})"));
        world["audio"]["defaultOutput"] = "Headset";
        world["audio"]["tapFirst"] = c.tapFirst;
        if (c.headsetIsTheMicrophone) world["audio"]["defaultInput"] = "Headset";
        RecordingSession session(world.dump(), {"--exclude-pid", "813"});
        const auto result = session.recordFor(1500ms);
        ASSERT_EQ(result.exitStatus, 0) << c.description << result.standardError;
        const auto started = eventsNamed(eventsOf(result), "started").at(0);
        EXPECT_EQ(started["microphone"]["uid"], c.micUID) << c.description;
        const auto sides = middleOf(decodeFile(session.output()));
        const double otherTone = c.leftTone == 440 ? 700 : 440;
        EXPECT_GT(toneLevel(sides.left, sides.sampleRate, c.leftTone), 0.15) << c.description;
        EXPECT_LT(toneLevel(sides.left, sides.sampleRate, otherTone), 0.02) << c.description;
        EXPECT_LT(toneLevel(sides.left, sides.sampleRate, 1000), 0.02) << c.description;
        EXPECT_GT(toneLevel(sides.right, sides.sampleRate, 1000), 0.12) << c.description;
        EXPECT_LT(toneLevel(sides.right, sides.sampleRate, 700), 0.02)
            << c.description << ": no microphone in the call";
        EXPECT_LT(toneLevel(sides.right, sides.sampleRate, 440), 0.02) << c.description;
    }
}

}  // namespace
