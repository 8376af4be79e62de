// What a recording leaves on disk: killed at any moment, all but about its last second; stopped, a complete
// file that is exactly what its "stopped" event describes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "decoded_audio.h"
#include "event_lines.h"
#include "recording_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;
using Names = std::vector<std::string>;

constexpr double rate = 48000;
constexpr std::int64_t aacFrame = 1024;

json devices(double speakerRate) {
    auto list = json::parse(R"([
      { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Micrófono", "input": [1], "sampleRate": 48000,
        "signal": { "sine": 440, "amplitude": 0.25 } },
      { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Altavoces", "output": [2] }
    ])");
    list[1]["sampleRate"] = speakerRate;
    return list;
}

// FaceTime playing 1 kHz, its microphone in use or not.
json faceTime(bool capturing) {
    return json::array({{{"objectId", 90},
                         {"pid", 812},
                         {"bundleId", "com.apple.FaceTime"},
                         {"path", "/Apps/FaceTime"},
                         {"input", capturing},
                         {"output", true},
                         {"signal", {{"sine", 1000}, {"amplitude", 0.2}}}}});
}

// A call with a 440 Hz microphone.
json callWorld() {
    return {{"audio",
             {{"devices", devices(48000)},
              {"defaultInput", "BuiltInMicrophoneDevice"},
              {"defaultOutput", "BuiltInSpeakerDevice"},
              {"processes", faceTime(true)}}}};
}

// The call app lets its microphone go from 3.5 s to 4.5 s (late enough for a recorder slow to start on a
// loaded machine to have seen it capture); by its return the speakers run at 44.1 kHz, so a recorder that
// follows the call resumes on a graph at that rate.
json callResumedAtAnotherRate() {
    auto world = callWorld();
    world["phases"] = {{{"at", 3.5}, {"audio", {{"processes", faceTime(false)}}}},
                       {{"at", 4.5}, {"audio", {{"processes", faceTime(true)}, {"devices", devices(44100)}}}}};
    return world;
}

Names milestonesOf(const std::vector<json>& events) {
    Names names;
    for (const auto& event : events)
        if (event["event"] != "level") names.push_back(event["event"]);
    return names;
}

mode_t permissionsOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// The duration ffprobe reports for the file.
double probedSeconds(const fs::path& file) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const auto ffprobe = fs::path(folder) / "ffprobe";
        if (access(ffprobe.c_str(), X_OK) != 0) continue;
        const auto result = runProgram(
            {.path = ffprobe.string(),
             .arguments = {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file.string()}});
        if (result.exitStatus != 0) throw std::runtime_error("ffprobe failed: " + result.standardError);
        return std::stod(result.standardOutput);
    }
    throw std::runtime_error("no ffprobe on PATH");
}

// The file's size once it is over `size`, polling; nothing when that takes longer than any machine would.
std::optional<std::uintmax_t> sizeOnceOver(const fs::path& file, std::uintmax_t size) {
    for (const auto giveUp = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < giveUp;) {
        std::error_code absent;
        const auto now = fs::file_size(file, absent);
        if (!absent && now > size) return now;
        std::this_thread::sleep_for(2ms);
    }
    return std::nullopt;
}

// Microphone on the left, the call on the right, in the samples given.
void expectSidesIn(const DecodedAudio& audio, std::ptrdiff_t begin, std::ptrdiff_t end) {
    ASSERT_EQ(audio.channels, 2);
    const auto& left = audio.channelSamples[0];
    const auto& right = audio.channelSamples[1];
    ASSERT_LE(0, begin);
    ASSERT_LT(begin, end);
    ASSERT_LE(end, std::ssize(left));
    const std::vector<float> leftPart(left.begin() + begin, left.begin() + end);
    const std::vector<float> rightPart(right.begin() + begin, right.begin() + end);
    EXPECT_GT(toneLevel(leftPart, audio.sampleRate, 440), 0.15);
    EXPECT_LT(toneLevel(leftPart, audio.sampleRate, 1000), 0.02);
    EXPECT_GT(toneLevel(rightPart, audio.sampleRate, 1000), 0.12);
    EXPECT_LT(toneLevel(rightPart, audio.sampleRate, 440), 0.02);
}

TEST(CrashSafety, AKilledRecorderLeavesAllButAboutItsLastSecond) {
    RecordingSession session(callWorld().dump(), {"--level-interval-ms", "200"});
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"event\":\"started\""));
    std::this_thread::sleep_for(4s);
    const pid_t recorder = onlyChildOf(program.pid());
    ASSERT_GT(recorder, 0);
    ASSERT_EQ(kill(recorder, SIGKILL), 0);
    const auto result = program.finish();
    EXPECT_EQ(result.exitStatus, 128 + SIGKILL);

    const auto events = parseEvents(result.standardOutput);
    EXPECT_TRUE(eventsNamed(events, "stopped").empty());
    // How much the recorder had handed to the file by its last report, measured as the machine managed.
    const auto levels = eventsNamed(events, "level");
    ASSERT_FALSE(levels.empty()) << result.standardOutput;
    const double handedOver = levels.back()["frames"].get<double>() / rate;
    EXPECT_GT(handedOver, 2.0);

    EXPECT_EQ(permissionsOf(session.output()), 0600u);
    const auto audio = decodeFile(session.output());
    EXPECT_EQ(audio.sampleRate, rate);
    EXPECT_GE(audio.seconds(), handedOver - 1.1);
    const auto samples = std::ssize(audio.channelSamples.at(0));
    expectSidesIn(audio, samples / 4, samples * 3 / 4);
}

// From its first moment the file under the output's name plays: killed before its first second is out, it
// holds a complete header and what fragments it had, and nothing else is left in the folder.
TEST(CrashSafety, AKilledRecorderLeavesAPlayableFileFromItsFirstMoment) {
    for (const auto delay : {0ms, 300ms, 900ms}) {
        const auto context = "killed " + std::to_string(delay.count()) + " ms after its file appeared";
        RecordingSession session(callWorld().dump());
        auto& program = session.start();
        ASSERT_TRUE(program.waitForOutput("\"event\":\"started\"")) << context;
        ASSERT_TRUE(sizeOnceOver(session.output(), 0)) << context;
        std::this_thread::sleep_for(delay);
        ASSERT_EQ(kill(onlyChildOf(program.pid()), SIGKILL), 0) << context;
        program.finish();
        EXPECT_EQ(permissionsOf(session.output()), 0600u) << context;
        EXPECT_NO_THROW(decodeFile(session.output())) << context;
        Names names;
        for (const auto& entry : fs::directory_iterator(session.output().parent_path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, Names{"llamada.m4a"}) << context;
    }
}

// The first fragment holds a quarter of a second: a recorder killed about 0.6 s after "started" (or, on a
// machine too slow for that, as soon as its first fragment is on the disk) leaves what it heard.
TEST(CrashSafety, ARecorderKilledInItsFirstSecondLeavesWhatItHeard) {
    RecordingSession session(callWorld().dump());
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"event\":\"started\""));
    const auto killAt = std::chrono::steady_clock::now() + 600ms;
    // The file is put in place once its header is on the disk, before any audio reaches it: its first size is
    // the header's, unless this poll came late.
    const auto header = sizeOnceOver(session.output(), 0);
    ASSERT_TRUE(header);
    std::this_thread::sleep_until(killAt);
    ASSERT_TRUE(sizeOnceOver(session.output(), *header));
    ASSERT_EQ(kill(onlyChildOf(program.pid()), SIGKILL), 0);
    EXPECT_EQ(program.finish().exitStatus, 128 + SIGKILL);

    const auto audio = decodeFile(session.output());
    EXPECT_GE(audio.seconds(), 0.25);
    const auto samples = std::ssize(audio.channelSamples.at(0));
    expectSidesIn(audio, samples / 4, samples * 3 / 4);
}

TEST(CrashSafety, AStoppedRecordingIsTheFileItsStoppedEventDescribes) {
    const struct {
        const char* description;
        json world;
        std::vector<std::string> arguments;
        std::chrono::milliseconds length;
        Names milestones;
    } cases[] = {
        {"straight through", callWorld(), {}, 2500ms, {"started", "stopped"}},
        {"resumed at 44.1 kHz, resampled into the same file",
         callResumedAtAnotherRate(),
         {"--follow-telephony"},
         6500ms,
         {"started", "paused", "resumed", "stopped"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        RecordingSession session(c.world.dump(), c.arguments);
        const auto result = session.recordFor(c.length);
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        const auto events = parseEvents(result.standardOutput);
        ASSERT_EQ(milestonesOf(events), c.milestones);
        for (const auto& resumed : eventsNamed(events, "resumed")) EXPECT_EQ(resumed["sampleRate"], 44100.0);
        const auto stopped = eventsNamed(events, "stopped").at(0);
        EXPECT_EQ(stopped["sampleRate"], rate);
        const std::int64_t frames = stopped["frames"];
        EXPECT_EQ(stopped["seconds"], std::round(static_cast<double>(frames) / 4800.0) / 10);

        const auto output = session.output();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(output)));
        EXPECT_EQ(permissionsOf(output), 0600u);
        EXPECT_EQ(stopped["bytes"], fs::file_size(output));
        EXPECT_LT(std::abs(probedSeconds(output) - static_cast<double>(frames) / rate), aacFrame / rate);
        const auto audio = decodeFile(output);
        EXPECT_EQ(audio.sampleRate, rate);
        const auto decoded = static_cast<std::int64_t>(audio.channelSamples.at(0).size());
        EXPECT_GE(decoded, frames);
        EXPECT_LT(decoded, frames + aacFrame);
        // The last second, which in the resumed recording came through the rate conversion.
        expectSidesIn(audio, frames - 48000, frames - 4800);
    }
}

}  // namespace
