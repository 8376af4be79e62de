// "watch" through the desktop-app stand-in on worlds whose phases make calls start and end.

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "event_lines.h"
#include "program_run.h"
#include "scratch_file.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

json faceTime(bool input, bool output) {
    return {{"objectId", 90},           {"pid", 812},     {"bundleId", "com.apple.FaceTime"},
            {"path", "/Apps/FaceTime"}, {"input", input}, {"output", output}};
}

json callServices() {
    return {
        {"objectId", 91}, {"pid", 640}, {"path", "/usr/libexec/callservicesd"}, {"input", false}, {"output", false}};
}

json window(const json& texts) {
    json children = json::array();
    for (const auto& value : texts) children.push_back({{"AXValue", value}});
    return {{"AXTitle", "FaceTime"}, {"AXChildren", children}};
}

json accessibility(bool trusted, json windows) {
    return {{"trusted", trusted},
            {"applications", json::array({{{"bundleId", "com.apple.FaceTime"}, {"pid", 812}, {"windows", windows}}})}};
}

struct Watch {
    std::vector<json> events;
    ProgramResult result;
};

// Phases count from the start of the process, and a slow start (a loaded machine, a sanitizer build) must
// not let a phase pass before the first poll has seen the state before it: the world's phases and the run
// are both delayed by this much.
constexpr auto lead = 2s;

json withLead(json world) {
    if (!world.contains("phases")) return world;
    for (auto& phase : world["phases"])
        phase["at"] = phase["at"].get<double>() + std::chrono::duration<double>(lead).count();
    return world;
}

// Runs "watch" for the time given (plus the lead when the world has phases), then stops it with `stop` (a
// line by default).
Watch watch(
    const json& world, std::vector<std::string> options, std::chrono::milliseconds length,
    void (*stop)(RunningProgram&) = [](RunningProgram& p) { p.write("stop\n"); }) {
    if (world.contains("phases")) length += lead;
    const ScratchFile file(withLead(world).dump());
    std::vector<std::string> arguments{"watch"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    RunningProgram program({.path = LAUNCHER_PATH,
                            .arguments = arguments,
                            .environment = {{"ORVELA_SIMULATED_MAC", file.path().string()}}});
    std::this_thread::sleep_for(length);
    stop(program);
    auto result = program.finish();
    return {parseEvents(result.standardOutput), std::move(result)};
}

std::vector<std::string> namesOf(const std::vector<json>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event["event"]);
    return names;
}

using Names = std::vector<std::string>;

TEST(Watch, NoCallIsReportedOnceThenSilence) {
    const json world = {{"audio", {{"processes", json::array({faceTime(false, false), callServices()})}}},
                        {"accessibility", accessibility(true, json::array())}};
    const auto run = watch(world, {"--interval-ms", "100"}, 800ms);
    EXPECT_EQ(run.result.exitStatus, 0);
    ASSERT_EQ(namesOf(run.events), (Names{"ready", "telephony", "stopped"}));
    auto ready = run.events[0];
    ready.erase("ts");
    EXPECT_EQ(ready, (json{{"event", "ready"}, {"mode", "watch"}, {"includeAll", false}}));
    EXPECT_EQ(run.events[1]["active"], false);
    EXPECT_EQ(run.events[1]["accessibility"], true);
    EXPECT_EQ(run.events[1]["processes"].size(), 2u) << "idle call processes are listed, callservicesd by its name";
    auto stopped = run.events[2];
    stopped.erase("ts");
    EXPECT_EQ(stopped, (json{{"event", "stopped"}, {"mode", "watch"}}));
}

TEST(Watch, ACallRunningAtStartIsFollowedToItsEnd) {
    json world = {
        {"audio", {{"processes", json::array({faceTime(true, true)})}}},
        {"accessibility", accessibility(true, json::array({window({"0:42", "Ana García"})}))},
        {"phases",
         json::array({{{"at", 1.0},
                       {"audio", {{"processes", json::array({faceTime(false, false)})}}},
                       {"accessibility", accessibility(true, json::array({window({"Ana García, Entrante"})}))}}})}};
    const auto run = watch(world, {"--interval-ms", "100"}, 1600ms);
    ASSERT_EQ(namesOf(run.events), (Names{"ready", "telephony", "caller", "telephony", "last-call", "stopped"}));
    EXPECT_EQ(run.events[1]["active"], true);
    EXPECT_EQ(run.events[2]["name"], "Ana García");
    EXPECT_EQ(run.events[2]["inCallUi"], true);
    EXPECT_EQ(run.events[3]["active"], false);
    EXPECT_EQ(run.events[4]["lastCall"], (json{{"label", "Ana García"}, {"phone", nullptr}, {"kind", "Entrante"}}));
}

TEST(Watch, AnUnresolvedCallerIsReportedOnItsFifthTwentyFifthAndSeventyFifthAttempt) {
    json world = {{"audio", {{"processes", json::array({faceTime(true, false)})}}},
                  {"accessibility", accessibility(true, json::array({window({"0:42"})}))}};
    const auto run = watch(world, {"--interval-ms", "100"}, 9000ms);
    const auto callers = eventsNamed(run.events, "caller");
    ASSERT_EQ(callers.size(), 3u);
    for (const auto& caller : callers) {
        EXPECT_EQ(caller["name"], nullptr);
        EXPECT_EQ(caller["inCallUi"], true);
    }
}

TEST(Watch, WithoutAccessibilityThereIsNoCallerAndNoLastCall) {
    json world = {
        {"audio", {{"processes", json::array({faceTime(true, true)})}}},
        {"accessibility", accessibility(false, json::array({window({"0:42", "Ana García"})}))},
        {"phases", json::array({{{"at", 0.6}, {"audio", {{"processes", json::array({faceTime(false, false)})}}}}})}};
    const auto run = watch(world, {"--interval-ms", "100"}, 1200ms);
    ASSERT_EQ(namesOf(run.events), (Names{"ready", "telephony", "telephony", "stopped"}));
    EXPECT_EQ(run.events[1]["accessibility"], false);
}

TEST(Watch, OnlyChangesOfTheActiveProcessesAreReported) {
    // Playing starts without any capture change: a new signature. An idle call process appearing: none.
    json world = {
        {"audio", {{"processes", json::array({faceTime(true, false)})}}},
        {"accessibility", accessibility(true, json::array())},
        {"phases", json::array({{{"at", 0.5}, {"audio", {{"processes", json::array({faceTime(true, true)})}}}},
                                {{"at", 1.0},
                                 {"audio", {{"processes", json::array({faceTime(true, true), callServices()})}}}}})}};
    const auto run = watch(world, {"--interval-ms", "100"}, 1500ms);
    const auto telephony = eventsNamed(run.events, "telephony");
    ASSERT_EQ(telephony.size(), 2u);
    EXPECT_EQ(telephony[1]["processes"][0]["output"], true);
}

TEST(Watch, AllAudioActivityOnRequest) {
    const json music = {{"objectId", 95}, {"pid", 900}, {"bundleId", "com.apple.Music"}, {"output", true}};
    json world = {{"audio", {{"processes", json::array()}}},
                  {"phases", json::array({{{"at", 0.5}, {"audio", {{"processes", json::array({music})}}}}})}};
    const auto run = watch(world, {"--all", "--interval-ms", "50", "--all"}, 1300ms);
    EXPECT_EQ(run.events[0]["includeAll"], true);
    const auto activity = eventsNamed(run.events, "audio-activity");
    ASSERT_EQ(activity.size(), 2u) << "the first poll, then the music starting, and nothing while it plays on";
    EXPECT_EQ(activity[0]["processes"], json::array());
    EXPECT_EQ(activity[1]["processes"][0]["bundleId"], "com.apple.Music");
}

TEST(Watch, StopsOnEveryChannel) {
    const struct {
        const char* description;
        void (*stop)(RunningProgram&);
    } cases[] = {
        {"a stop line", [](RunningProgram& p) { p.write("  stop\n"); }},
        {"end of input", [](RunningProgram& p) { p.closeInput(); }},
        {"SIGTERM", [](RunningProgram& p) { p.signal(SIGTERM); }},
        {"SIGHUP", [](RunningProgram& p) { p.signal(SIGHUP); }},
        {"SIGINT", [](RunningProgram& p) { p.signal(SIGINT); }},
    };
    for (const auto& c : cases) {
        const auto run = watch(json::object(), {}, 400ms, c.stop);
        EXPECT_EQ(run.result.exitStatus, 0) << c.description;
        ASSERT_FALSE(run.events.empty()) << c.description;
        EXPECT_EQ(run.events.back()["event"], "stopped") << c.description;
    }
    const auto ignored = watch(json::object(), {}, 400ms, [](RunningProgram& p) {
        p.write("STOP\nstop now\nfinal\n\n");
        EXPECT_FALSE(p.waitForOutput("\"stopped\"", 500ms)) << "other lines are ignored";
        p.write("stop\n");
    });
    EXPECT_EQ(eventsNamed(ignored.events, "stopped").size(), 1u);
}

// An interval too long to count in nanoseconds stays very long: no overflow, no poll loop.
TEST(Watch, AnIntervalOfAgesIsJustLong) {
    for (const char* interval : {"10000000000000", "9223372036854775807"}) {
        const auto run = watch(json::object(), {"--interval-ms", interval}, 400ms);
        EXPECT_EQ(run.result.exitStatus, 0) << interval << run.result.standardError;
        EXPECT_EQ(namesOf(run.events), (Names{"ready", "telephony", "stopped"})) << interval;
    }
}

}  // namespace

namespace {

// Processes that start and stop playing every fifth of a second: each poll has something to report, and
// the reports are long. A reader that stops reading fills a small pipe within a second.
json busyWorld() {
    json quiet = json::array();
    json playing = json::array();
    for (int i = 0; i < 10; ++i) {
        json process = {{"objectId", 200 + i},
                        {"pid", 3000 + i},
                        {"bundleId", "com.example.player" + std::to_string(i)},
                        {"path", "/Apps/Player " + std::to_string(i)}};
        quiet.push_back(process);
        process["output"] = true;
        playing.push_back(process);
    }
    json phases = json::array();
    for (int step = 0; step < 300; ++step) {
        phases.push_back({{"at", 0.2 * step}, {"audio", {{"processes", step % 2 == 0 ? playing : quiet}}}});
    }
    return {{"phases", phases}};
}

TEST(Watch, AStopIsHonouredWhileNobodyReadsAndTheProgramEndsWithoutItsReader) {
    const ScratchFile file(busyWorld().dump());
    RunningProgram program({.path = LAUNCHER_PATH,
                            .arguments = {"watch", "--all", "--interval-ms", "100"},
                            .environment = {{"ORVELA_SIMULATED_MAC", file.path().string()}},
                            .outputPipeSize = 4096});
    ASSERT_TRUE(program.waitForOutput("\"event\":\"ready\""));
    const auto result = stopWithoutReading(program, 2s);
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_NE(result.standardError.find("No se entregaron"), std::string::npos) << result.standardError;
}

}  // namespace
