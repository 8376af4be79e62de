// The system side of a call that arrives as exact silence (the permission withdrawn, a call app the tap
// cannot hear) is told to the application, and so is its return; a quiet line is not silence.

#include <gtest/gtest.h>

#include "event_lines.h"
#include "recording_session.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

json callWorld(const json& callSignal, bool callPlays, const std::string& permission) {
    return {{"audio",
             {{"devices", json::parse(R"([
                 { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Micrófono", "input": [1],
                   "sampleRate": 48000, "signal": { "sine": 440, "amplitude": 0.25 } },
                 { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Altavoces", "output": [2], "sampleRate": 48000 }
               ])")},
              {"defaultInput", "BuiltInMicrophoneDevice"},
              {"defaultOutput", "BuiltInSpeakerDevice"},
              {"systemAudioPermission", permission},
              {"processes", json::array({{{"objectId", 90},
                                          {"pid", 812},
                                          {"bundleId", "com.apple.FaceTime"},
                                          {"path", "/Apps/FaceTime"},
                                          {"input", true},
                                          {"output", callPlays},
                                          {"signal", callSignal}}})}}}};
}

std::vector<std::string> warningCodes(const ProgramResult& result) {
    std::vector<std::string> codes;
    for (const auto& warning : eventsNamed(parseEvents(result.standardOutput), "warning"))
        codes.push_back(warning["code"]);
    return codes;
}

TEST(SystemAudioSilence, ASilentCallSideIsToldOnceAndSoIsItsReturn) {
    auto world = callWorld({{"sine", 1000}, {"amplitude", 0.2}}, true, "silent");
    // Phases count from the program's start: the permission comes back well after the warning is due.
    world["phases"] = json::array({{{"at", 9.0}, {"audio", {{"systemAudioPermission", "granted"}}}}});
    RecordingSession session(world.dump());
    auto& program = session.start();
    ASSERT_TRUE(program.waitForOutput("\"code\":\"system-audio-back\"", 60s));
    program.write("stop\n");
    const auto result = program.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(warningCodes(result), (std::vector<std::string>{"system-audio-silent", "system-audio-back"}));
}

struct QuietCase {
    const char* name;
    json callSignal;
    bool callPlays;
    const char* permission;
};

void PrintTo(const QuietCase& quiet, std::ostream* out) {
    *out << quiet.name;
}

class NotSilence : public testing::TestWithParam<QuietCase> {};

TEST_P(NotSilence, IsNeverToldAsSilence) {
    const auto& quiet = GetParam();
    RecordingSession session(callWorld(quiet.callSignal, quiet.callPlays, quiet.permission).dump());
    const auto result = session.recordFor(7s);
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_TRUE(warningCodes(result).empty()) << result.standardOutput;
}

INSTANTIATE_TEST_SUITE_P(SystemAudioSilence, NotSilence,
                         testing::Values(QuietCase{"AQuietLine", {{"noise", 0.0005}, {"seed", 7}}, true, "granted"},
                                         QuietCase{"ZerosWithoutACallPlaying", "silence", false, "silent"}),
                         [](const testing::TestParamInfo<QuietCase>& tested) { return tested.param.name; });

}  // namespace
