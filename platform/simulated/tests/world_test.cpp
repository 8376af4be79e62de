#include "world/world.h"
#include "coreaudio/hardware_properties.h"
#include "world/document.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using platform::foundation::NSOperatingSystemVersion;
using platform::simulated::World;
using namespace std::chrono_literals;

World worldOf(const std::string& document) {
    return World(document, "/worlds");
}

std::string refusal(const std::string& document) {
    try {
        worldOf(document);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "accepted";
}

TEST(World, EmptyDocumentIsAQuietMacWithDefaults) {
    const auto world = worldOf("{}");
    const auto& audio = world.at(0s).audio;
    EXPECT_TRUE(audio.devices.empty());
    EXPECT_TRUE(audio.processes.empty());
    EXPECT_EQ(audio.systemAudioPermission, "granted");
    EXPECT_EQ(audio.ioBufferFrames, 512u);
    EXPECT_FALSE(audio.tapFirst);
    EXPECT_EQ(world.at(0s).macOSVersion, (NSOperatingSystemVersion{15, 0, 0}));
}

TEST(World, ReadsTheSystemVersionAsTheSystemWritesIt) {
    const struct {
        const char* text;
        NSOperatingSystemVersion version;
    } cases[] = {
        {"14", {14, 0, 0}},       {"13.6", {13, 6, 0}},          {"15.0.1", {15, 0, 1}},
        {"10.15.7", {10, 15, 7}}, {"014.000000001", {14, 1, 0}},
    };
    for (const auto& c : cases) {
        const auto world = worldOf(std::string(R"({"system": {"macOSVersion": ")") + c.text + "\"}}");
        EXPECT_EQ(world.at(0s).macOSVersion, c.version) << c.text;
    }
    for (const char* text : {"", "14.", ".1", "14..0", "15.0.0.1", "-14", "+14", " 14", "14 ", "14.x", "1234567890"}) {
        EXPECT_NE(refusal(std::string(R"({"system": {"macOSVersion": ")") + text + "\"}}")
                      .find("system.macOSVersion: expected a version"),
                  std::string::npos)
            << text;
    }
}

TEST(World, TheTimeScaleDividesTheSystemsTimeAndIsBounded) {
    using namespace std::chrono;
    EXPECT_EQ(worldOf("{}").realTime(120s), 120s);
    EXPECT_EQ(worldOf(R"({"system": {"timeScale": 60}})").realTime(120s), 2s);
    EXPECT_EQ(worldOf(R"({"system": {"timeScale": 60}})").realTime(nanoseconds::max()), years(100));
    for (const char* scale : {"0", "0.5", "-1", "10001", "\"60\"", "null"}) {
        const auto refused = refusal(std::string(R"({"system": {"timeScale": )") + scale + "}}");
        if (std::string_view(scale) == "null") {
            EXPECT_EQ(refused, "accepted") << "absent and null mean the same";
        } else {
            EXPECT_NE(refused.find("system.timeScale"), std::string::npos) << scale << ": " << refused;
        }
    }
}

TEST(World, PhasesReplaceWholeKeysFromTheirStartOnTopOfEarlierOnes) {
    const auto world = worldOf(R"({
        "audio": {"processes": [{"objectId": 90, "pid": 1, "input": true}], "defaultInput": "A", "tapFirst": true},
        "accessibility": {"trusted": false, "applications": [{"bundleId": "com.apple.FaceTime", "pid": 1}]},
        "phases": [
            {"at": 5, "audio": {"defaultInput": null}},
            {"at": 2.5, "audio": {"processes": [{"objectId": 91, "pid": 2}]}, "accessibility": {"trusted": true}}
        ]})");
    EXPECT_EQ(world.at(2.49s).audio.processes.at(0).objectId, 90u);
    const auto& second = world.at(2.5s);
    ASSERT_EQ(second.audio.processes.size(), 1u);
    EXPECT_EQ(second.audio.processes[0].objectId, 91u);
    EXPECT_FALSE(second.audio.processes[0].input) << "a replaced list is not merged with the old one";
    EXPECT_EQ(second.audio.defaultInput, "A");
    EXPECT_TRUE(second.audio.tapFirst) << "keys a phase leaves out stay";
    EXPECT_EQ(
        second.accessibility,
        nlohmann::json::parse(R"({"trusted": true, "applications": [{"bundleId": "com.apple.FaceTime", "pid": 1}]})"));
    const auto& third = world.at(100s);
    EXPECT_EQ(third.audio.processes.at(0).objectId, 91u) << "later phases apply on top of earlier ones";
    EXPECT_FALSE(third.audio.defaultInput);
}

TEST(World, ReadsDevicesAndProcessesAsWritten) {
    const auto world = worldOf(R"({"audio": {
        "devices": [{"id": 42, "uid": "Mic", "input": [1, 2], "sampleRate": 44100, "delivers": false}],
        "processes": [{"objectId": 90, "bundleId": "b", "path": "/p", "output": true}]}})");
    const auto& device = world.at(0s).audio.devices.at(0);
    EXPECT_EQ(device.uid, "Mic");
    EXPECT_FALSE(device.name);
    EXPECT_EQ(device.input, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(device.sampleRate, 44100.0);
    EXPECT_FALSE(device.delivers);
    const auto& process = world.at(0s).audio.processes.at(0);
    EXPECT_FALSE(process.pid);
    EXPECT_EQ(process.path, "/p");
    EXPECT_TRUE(process.output);
}

// An audio server that stops for a phase: meanwhile nothing of the system object can be read and nothing can be
// created or started, whatever status an operation's own failure holds; after it, all is as before.
TEST(World, WhileNoAudioServerRunsTheSystemObjectAndCreationsFail) {
    namespace ca = platform::coreaudio;
    using platform::simulated::Failures;
    const auto world = worldOf(R"({
        "audio": {"devices": [{"id": 42, "uid": "Mic", "input": [1]}], "defaultInput": "Mic",
                  "failures": {"createProcessTap": -50}},
        "phases": [{"at": 1, "audio": {"failures": {"hardwareNotRunning": true, "createProcessTap": -50}}},
                   {"at": 2, "audio": {"failures": {}}}]})");
    const auto systemRead = [&world](double seconds, ca::AudioObjectPropertySelector selector) {
        const ca::AudioObjectPropertyAddress address{selector, ca::kAudioObjectPropertyScopeGlobal,
                                                     ca::kAudioObjectPropertyElementMain};
        return platform::simulated::propertyAnswer(world.at(std::chrono::duration<double>(seconds)).audio,
                                                   ca::kAudioObjectSystemObject, address)
            .status;
    };
    for (const auto selector : {ca::kAudioHardwarePropertyDevices, ca::kAudioHardwarePropertyProcessObjectList,
                                ca::kAudioHardwarePropertyDefaultInputDevice}) {
        EXPECT_EQ(systemRead(0.5, selector), ca::kAudioHardwareNoError) << selector;
        EXPECT_EQ(systemRead(1.5, selector), ca::kAudioHardwareNotRunningError) << selector;
        EXPECT_EQ(systemRead(2.5, selector), ca::kAudioHardwareNoError) << selector;
    }
    const struct {
        double seconds;
        std::int32_t Failures::*operation;
        std::int32_t status;
    } operations[] = {
        {0.5, &Failures::createProcessTap, -50},
        {0.5, &Failures::deviceStart, 0},
        {1.5, &Failures::createProcessTap, ca::kAudioHardwareNotRunningError},
        {1.5, &Failures::createAggregateDevice, ca::kAudioHardwareNotRunningError},
        {1.5, &Failures::createIOProc, ca::kAudioHardwareNotRunningError},
        {1.5, &Failures::deviceStart, ca::kAudioHardwareNotRunningError},
        {2.5, &Failures::createIOProc, 0},
    };
    for (const auto& c : operations) {
        EXPECT_EQ(world.at(std::chrono::duration<double>(c.seconds)).audio.failures.statusOf(c.operation), c.status)
            << c.seconds;
    }
}

TEST(World, RefusesWhatItCannotUnderstandNamingTheKey) {
    const struct {
        const char* document;
        const char* error;
    } cases[] = {
        {"{", "not JSON"},
        {"[]", ": expected an object"},
        {R"({"audio": {"device": []}})", "audio.device: unknown key"},
        {R"({"audio": {"devices": [{"uid": "x"}]}})", "audio.devices[0].id: expected an unsigned 32-bit integer"},
        {R"({"audio": {"devices": [{"id": -1}]}})", "audio.devices[0].id: expected an unsigned 32-bit integer"},
        {R"({"audio": {"devices": [{"id": 2, "input": 1}]}})", "audio.devices[0].input: expected a list"},
        {R"({"audio": {"processes": [{"objectId": 3, "pid": 4294967296}]}})",
         "audio.processes[0].pid: expected a signed 32-bit integer"},
        {R"({"audio": {"processes": [{"objectId": 3, "input": "yes"}]}})",
         "audio.processes[0].input: expected true or false"},
        {R"({"audio": {"devices": [{"id": 7}], "processes": [{"objectId": 7}]}})",
         "audio.processes[0]: object identifier 7 is taken"},
        {R"({"audio": {"devices": [{"id": 1}]}})", "audio.devices[0]: object identifier 1 is taken"},
        {R"({"audio": {"systemAudioPermission": "denied"}})", "audio.systemAudioPermission"},
        {R"({"audio": {"ioBufferFrames": 0}})", "audio.ioBufferFrames: expected 1 to 65536"},
        {R"({"audio": {"ioBufferFrames": 65537}})", "audio.ioBufferFrames: expected 1 to 65536"},
        {R"({"audio": {"devices": [{"id": 2, "sampleRate": -44100}]}})",
         "audio.devices[0].sampleRate: expected 0 Hz or more"},
        {R"({"audio": {"devices": [{"id": 2, "sampleRate": 1e999}]}})", "not JSON"},
        {R"({"audio": {"devices": [{"id": 2, "input": [4294967295, 1]}]}})",
         "audio.devices[0].input: expected at most 1024 channels in all"},
        {R"({"audio": {"devices": [{"id": 2, "input": [1024, 1]}]}})",
         "audio.devices[0].input: expected at most 1024 channels in all"},
        {R"({"accessibility": {"applications": [{"bundleId": "x", "pid": "1"}]}})",
         "accessibility.applications[0].pid: expected a signed 32-bit integer"},
        {R"({"accessibility": {"trusted": "yes"}})", "accessibility.trusted: expected true or false"},
        {R"({"audio": {"failures": {"hardwareNotRunning": 1}}})",
         "audio.failures.hardwareNotRunning: expected true or false"},
        {R"({"audio": {"devices": [{"id": 2, "input": [2], "signal": [{"sine": 1, "amplitude": 1}]}]}})",
         "audio.devices[0].signal: expected one signal per input channel (2)"},
        {R"({"audio": {"processes": [{"objectId": 3, "signal": {"sine": 440}}]}})",
         "audio.processes[0].signal.amplitude: expected a number"},
        {R"({"audio": {"processes": [{"objectId": 3, "signal": {"triangle": 440}}]}})",
         "audio.processes[0].signal: expected a signal"},
        {R"({"phases": [{"audio": {}}]})", "phases[0].at: expected seconds"},
        {R"({"phases": [{"at": 1, "audio": {"devices": [{"id": "x"}]}}]})",
         "from the phase at 1 s: audio.devices[0].id"},
    };
    for (const auto& c : cases) EXPECT_NE(refusal(c.document).find(c.error), std::string::npos) << c.document;
}

TEST(World, RefusesNestingBeyondTheLimitNamingWhereItIs) {
    using platform::simulated::maximumWorldNesting;
    using platform::simulated::parseDocument;
    const auto lists = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(parseDocument(lists(maximumWorldNesting)));
    EXPECT_THROW(parseDocument(lists(maximumWorldNesting + 1)), std::runtime_error);

    // Deep enough to overflow the stack of anything that walks it recursively.
    constexpr std::size_t deep = 40000;
    std::string elements;
    for (std::size_t i = 0; i < deep; ++i) elements += R"({"AXChildren": [)";
    for (std::size_t i = 0; i < deep; ++i) elements += "]}";
    const struct {
        std::string document;
        const char* error;
    } cases[] = {
        {R"({"audio": {"devices": )" + lists(deep) + "}}", "audio.devices[0][0][0][0][0][0]...: expected at most 256"},
        {R"({"accessibility": {"applications": [{"pid": 1, "windows": [)" + elements + "]}]}}",
         "accessibility.applications[0].windows[0].AXChildren[0].AXChildren...: expected at most 256"},
        {R"({"phases": [{"at": 1, "accessibility": {"applications": [{"windows": )" + lists(deep) + "}]}}]}",
         "phases[0].accessibility.applications[0].windows[0][0]...: expected at most 256"},
    };
    for (const auto& c : cases) EXPECT_NE(refusal(c.document).find(c.error), std::string::npos) << refusal(c.document);
}

// The decoder would wait for a writer on a pipe for ever: only regular files are decoded.
TEST(World, RefusesSignalFilesThatAreNotRegularFiles) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvela-world-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    ASSERT_EQ(mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.wav");
    for (const char* name : {"pipe.wav", "folder.wav"}) {
        const auto document =
            std::string(R"({"audio": {"processes": [{"objectId": 3, "signal": {"file": ")") + name + R"("}}]}})";
        try {
            const World accepted(document, folder);
            ADD_FAILURE() << name << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "audio.processes[0].signal.file: expected a regular file") << name;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
