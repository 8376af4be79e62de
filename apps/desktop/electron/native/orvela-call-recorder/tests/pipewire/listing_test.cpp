// "devices" and "processes" on a PipeWire server, compared with what pw-dump shows of it at the same moment,
// while the test adds and removes sources and applications. The tests of this binary run alone on the
// server: another test's players would change the lists between the two looks.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "audio_client.h"
#include "event_lines.h"
#include "graph_dump.h"
#include "pipewire_tools.h"
#include "program_run.h"
#include "test_server.h"
#include "tone_file.h"
#include "virtual_source.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

json listing(const std::string& command) {
    const auto result = runProgram({.path = RECORDER_PATH, .arguments = {command}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    return parseEvent(result.standardOutput)[command];
}

json sortedBy(json list, const char* key) {
    std::sort(list.begin(), list.end(), [key](const json& a, const json& b) { return a[key] < b[key]; });
    return list;
}

// Every source node as an input device: its node.name, description, output ports and the graph's rate.
json devicesIn(const GraphDump& dump) {
    const auto defaultSource = dump.defaultNode("default.audio.source");
    auto devices = json::array();
    for (const auto& node : dump.nodes("Audio/Source")) {
        const auto name = propertyText(node, "node.name");
        const auto description = propertyText(node, "node.description");
        devices.push_back({{"uid", name},
                           {"name", description.empty() ? name : description},
                           {"channels", dump.ports(node["id"], "output")},
                           {"isDefault", name == defaultSource},
                           {"sampleRate", dump.clockRate()}});
    }
    return sortedBy(devices, "uid");
}

std::string executableOf(const std::string& pid) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/" + pid + "/exe", error).string();
}

// Every client that owns an audio stream, as a process: its pid, bundle identifier, executable, and whether
// one of its capture or playback streams runs.
json processesIn(const GraphDump& dump) {
    json byClient = json::object();
    for (const char* direction : {"Stream/Input/Audio", "Stream/Output/Audio"}) {
        for (const auto& node : dump.nodes(direction)) {
            const auto clientId = propertyText(node, "client.id");
            const auto client = dump.object(std::stoi(clientId));
            if (!client) continue;
            auto pid = propertyText(*client, "application.process.id");
            if (pid.empty()) pid = propertyText(*client, "pipewire.sec.pid");
            auto bundle = propertyText(*client, "application.id");
            if (bundle.empty()) bundle = propertyText(*client, "application.process.binary");
            auto& process = byClient[clientId];
            if (process.is_null())
                process = {{"pid", std::stoi(pid)},
                           {"bundleId", bundle},
                           {"path", executableOf(pid)},
                           {"input", false},
                           {"output", false}};
            const bool running = node["info"].value("state", "") == "running";
            const char* flag = std::string_view(direction) == "Stream/Input/Audio" ? "input" : "output";
            process[flag] = process[flag].get<bool>() || running;
        }
    }
    auto processes = json::array();
    for (const auto& [client, process] : byClient.items()) processes.push_back(process);
    return sortedBy(processes, "pid");
}

// The listing without what pw-dump cannot show: the recorder's object identifiers and the names it derives.
json comparable(json processes) {
    for (auto& process : processes) {
        EXPECT_EQ(process["name"], std::filesystem::path(process["path"].get<std::string>()).filename().string());
        process.erase("objectId");
        process.erase("name");
    }
    return sortedBy(processes, "pid");
}

std::optional<json> processOf(const json& processes, pid_t pid) {
    for (const auto& process : processes) {
        if (process["pid"] == pid) return process;
    }
    return std::nullopt;
}

TEST(PipeWireListings, DevicesAreTheServersSourcesAsTheyComeAndGo) {
    const auto& server = testServer();
    {
        VirtualSource second("Second microphone", "FL FR");
        const auto withSecond = sortedBy(listing("devices"), "uid");
        const auto dump = GraphDump::take();
        EXPECT_EQ(withSecond, devicesIn(dump));
        EXPECT_EQ(std::count_if(withSecond.begin(), withSecond.end(),
                                [&](const json& d) { return d["uid"] == second.name() && d["channels"] == 2; }),
                  1)
            << withSecond;
        second.destroy();
        const auto without = listing("devices");
        EXPECT_FALSE(std::any_of(without.begin(), without.end(), [&](const json& d) {
            return d["uid"] == second.name();
        })) << without;
    }
    const auto defaults = listing("devices");
    EXPECT_EQ(std::count_if(defaults.begin(), defaults.end(),
                            [&](const json& d) {
                                return d["uid"] == server.microphone && d["isDefault"] == true && d["channels"] == 1;
                            }),
              1)
        << defaults;
    EXPECT_FALSE(
        std::any_of(defaults.begin(), defaults.end(), [&](const json& d) { return d["uid"] == server.speakers; }))
        << "a sink is no input device: " << defaults;
}

TEST(PipeWireListings, ProcessesFollowAPlayerThatStartsAndStops) {
    const ToneFile tone({.hz = 1000, .amplitude = 0.2, .seconds = 60});
    const ScratchFile captured("", "captured.wav");
    AudioClient recording(AudioClient::Mode::record, captured.path());
    ASSERT_TRUE(recording.waitForState("running"));
    pid_t playerPid = -1;
    {
        AudioClient player(AudioClient::Mode::playback, tone.path());
        playerPid = player.pid();
        ASSERT_TRUE(player.waitForState("running"));
        const auto listed = listing("processes");
        EXPECT_EQ(comparable(listed), processesIn(GraphDump::take()));
        const auto playing = processOf(listed, player.pid());
        ASSERT_TRUE(playing) << listed;
        EXPECT_EQ((*playing)["output"], true);
        EXPECT_EQ((*playing)["input"], false);
        EXPECT_EQ((*playing)["path"], std::filesystem::canonical(toolPath("pw-cat")).string());
        const auto capturing = processOf(listed, recording.pid());
        ASSERT_TRUE(capturing) << listed;
        EXPECT_EQ((*capturing)["input"], true);
        EXPECT_EQ((*capturing)["output"], false);
    }
    const auto after = listing("processes");
    EXPECT_FALSE(processOf(after, playerPid)) << "a player that ended is no audio client: " << after;
    EXPECT_TRUE(processOf(after, recording.pid())) << after;
}

}  // namespace
