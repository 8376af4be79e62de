#include "stop_storm.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "decoded_audio.h"
#include "event_lines.h"
#include "recording_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr double rate = 48000;
constexpr std::int64_t aacFrame = 1024;
// What a kill may take with it: the fragment being written, about a second, and the blocks on their way.
constexpr double secondsAKillMayLose = 1.1;

// A call whose app uses the microphone for a second out of every four, starting with the first, so that a
// recording that follows the call sees it (however slowly it started), pauses, and stays paused for
// nearly three seconds before the app takes the microphone again.
json callWorld() {
    auto world = json::parse(R"({"audio": {
      "devices": [
        { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Micrófono", "input": [1], "sampleRate": 48000,
          "signal": { "sine": 440, "amplitude": 0.25 } },
        { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Altavoces", "output": [2], "sampleRate": 48000 } ],
      "defaultInput": "BuiltInMicrophoneDevice", "defaultOutput": "BuiltInSpeakerDevice",
      "processes": [ { "objectId": 90, "pid": 812, "bundleId": "com.apple.FaceTime", "path": "/Apps/FaceTime",
                       "input": true, "output": true, "signal": { "sine": 1000, "amplitude": 0.2 } } ] } })");
    const auto capturing = world["audio"]["processes"];
    auto idle = capturing;
    idle[0]["input"] = false;
    world["phases"] = json::array();
    for (int cycle = 0; cycle < 15; ++cycle) {
        world["phases"].push_back({{"at", 4 * cycle + 1}, {"audio", {{"processes", idle}}}});
        world["phases"].push_back({{"at", 4 * cycle + 4}, {"audio", {{"processes", capturing}}}});
    }
    return world;
}

// The recorder, once the desktop-app stand-in has started it as its only child.
pid_t recorderOf(pid_t standIn) {
    for (int attempt = 0; attempt < 20000; ++attempt) {
        std::ifstream children("/proc/" + std::to_string(standIn) + "/task/" + std::to_string(standIn) + "/children");
        pid_t child = -1;
        if (children >> child) return child;
        std::this_thread::sleep_for(1ms);
    }
    return -1;
}

std::vector<std::string> recordArguments(const RecordingSession& session, const StopRun& run) {
    auto arguments = session.defaultArguments();
    for (const char* option : {"--level-interval-ms", "100"}) arguments.push_back(option);
    if (run.path == StopPath::whilePaused) arguments.push_back("--follow-telephony");
    if (run.path == StopPath::maxSeconds) {
        arguments.push_back("--max-seconds");
        arguments.push_back(std::to_string(run.moment.count() / 1000.0));
    }
    return arguments;
}

void stop(RunningProgram& program, const StopRun& run) {
    switch (run.path) {
        case StopPath::line:
            program.write("stop\n");
            break;
        case StopPath::endOfInput:
            program.closeInput();
            break;
        case StopPath::interrupt:
            program.signal(SIGINT);
            break;
        case StopPath::terminate:
            program.signal(SIGTERM);
            break;
        case StopPath::hangUp:
            program.signal(SIGHUP);
            break;
        case StopPath::whilePaused:
            program.write("final\nstop\n");
            break;
        case StopPath::maxSeconds:
            break;
        case StopPath::kill:
            kill(recorderOf(program.pid()), SIGKILL);
            break;
    }
}

class Check {
public:
    explicit Check(std::string run) : run_(std::move(run)) {}

    bool expect(bool holds, const std::string& what) {
        if (!holds) problems_.push_back(run_ + ": " + what);
        return holds;
    }

    std::vector<std::string> problems() && { return std::move(problems_); }

private:
    std::string run_;
    std::vector<std::string> problems_;
};

// The recordings folder holds the recording and, after a kill, at most the hidden file that the
// recorder's next start removes once it is a minute old.
void checkFolder(Check& check, const fs::path& output, bool killed) {
    // A recorder killed before it made the folder leaves nothing at all.
    if (killed && !fs::exists(output.parent_path())) return;
    int hidden = 0;
    for (const auto& entry : fs::directory_iterator(output.parent_path())) {
        const auto name = entry.path().filename().string();
        if (name == output.filename().string()) continue;
        const bool leftover = killed && name.starts_with(".orvela-") && name.ends_with(".m4a") && ++hidden == 1;
        check.expect(leftover, "a stray file is left: " + name);
    }
}

void checkStopped(Check& check, const ProgramResult& result, const std::vector<json>& events, const fs::path& output,
                  const StopRun& run) {
    // What the recorder said it failed with, if it did.
    const auto errors = eventsNamed(events, "error");
    check.expect(result.exitStatus == 0, "status " + std::to_string(result.exitStatus) +
                                             (errors.empty() ? "" : " after " + errors.back().dump()));
    const auto stopped = eventsNamed(events, "stopped");
    if (!check.expect(stopped.size() == 1, std::to_string(stopped.size()) + " \"stopped\" events")) return;
    check.expect(events.back()["event"] == "stopped", "events after \"stopped\"");
    const auto expectedReason =
        run.path == StopPath::maxSeconds ? "max-seconds"
        : run.path == StopPath::line || run.path == StopPath::whilePaused || run.path == StopPath::endOfInput
            ? "stdin"
            : "signal";
    check.expect(stopped[0]["reason"] == expectedReason, "stopped for " + stopped[0]["reason"].dump());
    const std::int64_t frames = stopped[0]["frames"];
    const auto decoded = static_cast<std::int64_t>(decodeFile(output).channelSamples.at(0).size());
    check.expect(
        decoded >= frames && decoded < frames + aacFrame,
        "the file decodes to " + std::to_string(decoded) + " frames, \"stopped\" says " + std::to_string(frames));
    check.expect(stopped[0]["bytes"] == fs::file_size(output), "\"bytes\" is not the file's size");
}

void checkKilled(Check& check, const ProgramResult& result, const std::vector<json>& events, const fs::path& output) {
    check.expect(result.exitStatus == 128 + SIGKILL, "the stand-in ended with " + std::to_string(result.exitStatus));
    check.expect(eventsNamed(events, "stopped").empty(), "a killed recorder said \"stopped\"");
    const auto levels = eventsNamed(events, "level");
    const double handedOver = levels.empty() ? 0.0 : levels.back()["frames"].get<double>() / rate;
    if (!fs::exists(output)) {
        check.expect(handedOver == 0.0, "no file after a level report of " + std::to_string(handedOver) + " s");
        return;
    }
    const auto seconds = decodeFile(output).seconds();
    check.expect(
        seconds >= handedOver - secondsAKillMayLose,
        "the file holds " + std::to_string(seconds) + " s of the " + std::to_string(handedOver) + " s handed over");
}

}  // namespace

std::string nameOf(StopPath path) {
    static const char* const names[] = {"line",        "end of input",      "SIGINT", "SIGTERM", "SIGHUP",
                                        "max-seconds", "line while paused", "SIGKILL"};
    return names[static_cast<int>(path)];
}

std::vector<StopRun> drawStopRuns(int count, std::chrono::milliseconds latest, std::mt19937& draw) {
    std::uniform_int_distribution<long> early(0, latest.count() / 10);
    std::uniform_int_distribution<long> late(latest.count() / 10, latest.count());
    std::vector<StopRun> runs;
    constexpr auto paths = std::size(allStopPaths);
    for (int i = 0; i < count; ++i) {
        const auto moment = (i / paths) % 2 == 0 ? early(draw) : late(draw);
        runs.push_back({allStopPaths[i % paths], std::chrono::milliseconds(moment)});
    }
    return runs;
}

std::vector<std::string> stopOnce(const StopRun& run) {
    Check check(nameOf(run.path) + " at " + std::to_string(run.moment.count()) + " ms" +
                (run.path == StopPath::whilePaused ? " after the pause" : ""));
    RecordingSession session(callWorld().dump());
    auto& program = session.start(recordArguments(session, run));
    // A recording that follows the call pauses once the call lets the microphone go; the moment counts
    // from then.
    if (run.path == StopPath::whilePaused)
        check.expect(program.waitForOutput("\"event\":\"paused\"", 60s), "never paused");
    std::this_thread::sleep_for(run.moment);
    stop(program, run);
    const auto result = program.finish(60s);
    check.expect(!result.timedOut, "did not end within a minute");
    try {
        const auto events = parseEvents(result.standardOutput);
        if (run.path == StopPath::kill) {
            checkKilled(check, result, events, session.output());
        } else {
            checkStopped(check, result, events, session.output(), run);
        }
        checkFolder(check, session.output(), run.path == StopPath::kill);
    } catch (const std::exception& error) {
        check.expect(false, error.what() + std::string("\n") + result.standardError);
    }
    return std::move(check).problems();
}

std::vector<std::vector<std::string>> stopAll(const std::vector<StopRun>& runs, int atOnce) {
    std::vector<std::vector<std::string>> problems;
    const auto step = static_cast<std::size_t>(atOnce);
    for (std::size_t first = 0; first < runs.size(); first += step) {
        std::vector<std::future<std::vector<std::string>>> running;
        for (auto i = first; i < std::min(runs.size(), first + step); ++i)
            running.push_back(std::async(std::launch::async, stopOnce, runs[i]));
        for (auto& run : running) problems.push_back(run.get());
    }
    return problems;
}
