// "processes" and "devices" through the real binary on small worlds.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "event_lines.h"
#include "program_run.h"
#include "scratch_file.h"

namespace {

using nlohmann::json;

struct ListingCase {
    const char* description;
    const char* world;
    const char* payload;  // the event's payload, without "event" and "ts"
};

void expectListing(const char* command, const ListingCase& c) {
    const ScratchFile world(c.world);
    const auto result = runProgram({.path = RECORDER_PATH,
                                    .arguments = {command},
                                    .environment = {{"ORVELA_SIMULATED_MAC", world.path().string()}}});
    EXPECT_EQ(result.exitStatus, 0) << c.description << "\n" << result.standardError;
    ASSERT_EQ(std::count(result.standardOutput.begin(), result.standardOutput.end(), '\n'), 1) << c.description;
    auto event = parseEvent(result.standardOutput);
    EXPECT_EQ(event["event"], command) << c.description;
    event.erase("event");
    event.erase("ts");
    EXPECT_EQ(event, json::parse(c.payload)) << c.description;
}

TEST(Listings, ProcessesAreListedInTheSystemsOrder) {
    const ListingCase cases[] = {
        {"no processes", R"({"audio": {"processes": []}})", R"({"processes": []})"},
        {"a process whose pid cannot be read is left out, its neighbours stay",
         R"({"audio": {"processes": [
             {"objectId": 92, "pid": 812, "bundleId": "com.apple.FaceTime",
              "path": "/System/Applications/FaceTime.app/Contents/MacOS/FaceTime", "input": true},
             {"objectId": 90, "bundleId": "com.example.nopid", "path": "/x", "output": true},
             {"objectId": 91, "pid": 813, "bundleId": "com.apple.Music",
              "path": "/System/Applications/Music.app/Contents/MacOS/Music", "output": true}]}})",
         R"({"processes": [
             {"objectId": 92, "pid": 812, "bundleId": "com.apple.FaceTime", "name": "FaceTime",
              "path": "/System/Applications/FaceTime.app/Contents/MacOS/FaceTime", "input": true, "output": false},
             {"objectId": 91, "pid": 813, "bundleId": "com.apple.Music", "name": "Music",
              "path": "/System/Applications/Music.app/Contents/MacOS/Music", "input": false, "output": true}]})"},
        {"no bundle identifier; capturing and playing at once",
         R"({"audio": {"processes": [
             {"objectId": 90, "pid": 700, "path": "/usr/local/bin/sox", "input": true, "output": true}]}})",
         R"({"processes": [{"objectId": 90, "pid": 700, "bundleId": "", "name": "sox",
                            "path": "/usr/local/bin/sox", "input": true, "output": true}]})"},
        {"a path that cannot be read",
         R"({"audio": {"processes": [{"objectId": 90, "pid": 700, "bundleId": "com.example.gone"}]}})",
         R"({"processes": [{"objectId": 90, "pid": 700, "bundleId": "com.example.gone", "name": "", "path": "",
                            "input": false, "output": false}]})"},
        {"the name ignores trailing slashes; texts outside ASCII",
         R"({"audio": {"processes": [{"objectId": 90, "pid": 700, "bundleId": "es.ejemplo.grabación",
                                      "path": "/Applications/Grabación.app/Contents/MacOS/Grabación/"}]}})",
         R"({"processes": [{"objectId": 90, "pid": 700, "bundleId": "es.ejemplo.grabación", "name": "Grabación",
                            "path": "/Applications/Grabación.app/Contents/MacOS/Grabación/",
                            "input": false, "output": false}]})"},
    };
    for (const auto& c : cases) expectListing("processes", c);
}

TEST(Listings, InputDevicesAreListedInTheSystemsOrder) {
    const ListingCase cases[] = {
        {"no devices", R"({"audio": {"devices": []}})", R"({"devices": []})"},
        {"streams of 1 and 2 channels make 3; output-only devices are left out; the default is marked",
         R"({"audio": {"devices": [
             {"id": 50, "uid": "Speakers", "name": "Altavoces", "input": [], "output": [2], "sampleRate": 48000},
             {"id": 51, "uid": "Interface", "name": "Interfaz", "input": [1, 2], "output": [2], "sampleRate": 96000},
             {"id": 52, "uid": "Mic", "name": "Micrófono", "input": [1], "sampleRate": 44100},
             {"id": 53, "uid": "Zero", "name": "Cero", "input": [0, 0], "sampleRate": 44100}],
             "defaultInput": "Mic"}})",
         R"({"devices": [
             {"uid": "Interface", "name": "Interfaz", "channels": 3, "isDefault": false, "sampleRate": 96000.0},
             {"uid": "Mic", "name": "Micrófono", "channels": 1, "isDefault": true, "sampleRate": 44100.0}]})"},
        {"the recorder's own aggregate devices are hidden",
         R"({"audio": {"devices": [
             {"id": 60, "uid": "orvela.call-recorder.probe.6F9619FF-8B86-D011-B42D-00C04FC964FF", "name": "Sonda",
              "input": [1, 2], "sampleRate": 48000},
             {"id": 61, "uid": "orvela.call-recorder", "name": "Grabadora", "input": [2], "sampleRate": 48000},
             {"id": 62, "uid": "orvela.call-recorde", "name": "Casi", "input": [2], "sampleRate": 48000}]}})",
         R"({"devices": [{"uid": "orvela.call-recorde", "name": "Casi", "channels": 2, "isDefault": false,
                          "sampleRate": 48000.0}]})"},
        {"no default input; unreadable rate, name and identifier",
         R"({"audio": {"devices": [{"id": 70, "input": [1]}, {"id": 71, "uid": "B", "name": "B", "input": [1],
                                   "sampleRate": 48000}], "defaultInput": "Elsewhere"}})",
         R"({"devices": [{"uid": "", "name": "", "channels": 1, "isDefault": false, "sampleRate": 0.0},
                         {"uid": "B", "name": "B", "channels": 1, "isDefault": false, "sampleRate": 48000.0}]})"},
    };
    for (const auto& c : cases) expectListing("devices", c);
}

// A chain of `depth` elements, each the only child of the one above.
std::string nestedElements(std::size_t depth) {
    std::string elements;
    for (std::size_t i = 0; i < depth; ++i) elements += R"({"AXChildren": [)";
    for (std::size_t i = 0; i < depth; ++i) elements += "]}";
    return elements;
}

// Worlds nested deep enough to overflow a recursive walk, and a signal file that would block the decoder,
// are refused like any other (a program that hangs is killed, and fails the test).
TEST(Listings, AWorldThatCannotBeReadStopsTheProgram) {
    const ScratchFile broken(R"({"audio": {"devices": [{"id": 1.5}]}})");
    const ScratchFile deepLists(R"({"audio": {"devices": )" + std::string(40000, '[') + std::string(40000, ']') + "}}");
    const ScratchFile deepElements(R"({"accessibility": {"trusted": true, "applications": [
        {"bundleId": "com.apple.FaceTime", "pid": 812, "windows": [)" +
                                   nestedElements(40000) + "]}]}}");
    const ScratchFile pipeSignal(R"({"audio": {"processes": [{"objectId": 90, "signal": {"file": "pipe.wav"}}]}})");
    ASSERT_EQ(mkfifo((pipeSignal.path().parent_path() / "pipe.wav").c_str(), 0600), 0);
    const struct {
        std::string world;
        const char* reason;
    } cases[] = {
        {broken.path().string(), "audio.devices[0].id: expected an unsigned 32-bit integer"},
        {(broken.path().parent_path() / "missing.json").string(), "cannot be read"},
        {broken.path().parent_path().string(), "not JSON"},
        {deepLists.path().string(), "audio.devices[0][0][0][0][0][0]...: expected at most 256 levels"},
        {deepElements.path().string(),
         "accessibility.applications[0].windows[0].AXChildren[0].AXChildren...: expected at most 256 levels"},
        {pipeSignal.path().string(), "audio.processes[0].signal.file: expected a regular file"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"processes", "devices"}) {
            const auto result = runProgram(
                {.path = RECORDER_PATH, .arguments = {command}, .environment = {{"ORVELA_SIMULATED_MAC", c.world}}});
            EXPECT_EQ(result.exitStatus, 78) << c.world;
            EXPECT_EQ(result.standardOutput, "") << c.world;
            EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1) << c.world;
            EXPECT_NE(result.standardError.find(c.reason), std::string::npos) << result.standardError;
        }
    }
}

TEST(Listings, ExampleWorldsAreValid) {
    for (const char* example : {"quiet-mac.json", "facetime-call.json"}) {
        const auto result =
            runProgram({.path = RECORDER_PATH,
                        .arguments = {"processes"},
                        .environment = {{"ORVELA_SIMULATED_MAC", std::string(EXAMPLES_DIR "/") + example}}});
        EXPECT_EQ(result.exitStatus, 0) << example << ": " << result.standardError;
    }
}

}  // namespace
