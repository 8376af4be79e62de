// "permission" through the desktop-app stand-in: the answer is always one event and status 0.

#include <gtest/gtest.h>

#include "event_lines.h"
#include "program_run.h"
#include "scratch_file.h"

namespace {

using nlohmann::json;

json worldWith(const char* audioChanges) {
    auto world = json::parse(R"({"audio": {
        "devices": [{"id": 50, "uid": "Speakers", "name": "Altavoces", "output": [2], "sampleRate": 48000}],
        "defaultOutput": "Speakers",
        "processes": [{"objectId": 90, "pid": 812, "bundleId": "com.example.music", "output": true,
                       "signal": {"sine": 1000, "amplitude": 0.5}}]}})");
    world["audio"].update(json::parse(audioChanges));
    return world;
}

struct Answer {
    json event;
    std::string standardError;
};

Answer probe(const json& world) {
    const ScratchFile file(world.dump());
    const auto result = runProgram({.path = LAUNCHER_PATH,
                                    .arguments = {"permission"},
                                    .environment = {{"ORVELA_SIMULATED_MAC", file.path().string()}}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    EXPECT_EQ(events.size(), 1u) << result.standardOutput;
    auto event = events.empty() ? json::object() : events[0];
    event.erase("ts");
    return {event, result.standardError};
}

TEST(Permission, MeasuredAnswers) {
    const struct {
        const char* description;
        json world;
        const char* systemAudio;
        double minRms;
        double maxRms;
    } cases[] = {
        // Only the probe's own quiet tone reaches its tap: the loud music of another process does not.
        {"granted", worldWith("{}"), "granted", 0.0005, 0.001},
        {"taps deliver silence", worldWith(R"({"systemAudioPermission": "silent"})"), "denied", 0, 0},
        {"the tone cannot be played", worldWith(R"({"failures": {"toneEngine": "Sin salida de audio"}})"), "denied", 0,
         0},
        {"the output never calls back",
         worldWith(R"({"devices": [{"id": 50, "uid": "Speakers", "output": [2], "sampleRate": 48000,
                                    "delivers": false}]})"),
         "unknown", 0, 0},
    };
    for (const auto& c : cases) {
        const auto answer = probe(c.world);
        EXPECT_EQ(answer.event["event"], "permission") << c.description;
        EXPECT_EQ(answer.event["systemAudio"], c.systemAudio) << c.description;
        const double rms = answer.event["maxRms"];
        EXPECT_GE(rms, c.minRms) << c.description;
        EXPECT_LE(rms, c.maxRms) << c.description;
        EXPECT_EQ(answer.event["callbacks"].get<int>() > 0, std::string(c.systemAudio) != "unknown") << c.description;
    }
}

TEST(Permission, SetUpFailuresAreAnswersToo) {
    const struct {
        const char* description;
        json world;
        json event;
    } cases[] = {
        {"tap refused",
         worldWith(R"({"failures": {"createProcessTap": 2003329396}})"),
         {{"systemAudio", "denied"}, {"reason", "tap-failed"}, {"osStatus", 2003329396}}},
        {"no audio server",
         worldWith(R"({"failures": {"hardwareNotRunning": true}})"),
         {{"systemAudio", "unknown"}, {"reason", "audio-unavailable"}}},
        {"no output device",
         worldWith(R"({"defaultOutput": null})"),
         {{"systemAudio", "unknown"}, {"reason", "no-output"}}},
        {"aggregate refused",
         worldWith(R"({"failures": {"createAggregateDevice": -50}})"),
         {{"systemAudio", "unknown"}, {"reason", "aggregate-failed"}}},
        {"IO procedure refused",
         worldWith(R"({"failures": {"createIOProc": -50}})"),
         {{"systemAudio", "unknown"}, {"reason", "start-failed"}}},
        {"device start refused",
         worldWith(R"({"failures": {"deviceStart": -50}})"),
         {{"systemAudio", "unknown"}, {"reason", "start-failed"}}},
    };
    for (const auto& c : cases) {
        auto expected = c.event;
        expected["event"] = "permission";
        EXPECT_EQ(probe(c.world).event, expected) << c.description;
    }
}

TEST(Permission, AToneThatCannotPlayIsReportedOnStandardError) {
    const auto answer = probe(worldWith(R"({"failures": {"toneEngine": "Sin salida de audio"}})"));
    EXPECT_EQ(answer.standardError, "[permission] No se pudo reproducir el tono de prueba: Sin salida de audio\n");
}

}  // namespace
