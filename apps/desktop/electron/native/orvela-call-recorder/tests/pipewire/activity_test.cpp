// What the recorder hears of a PipeWire server outside a recording: the permission probe's answer, and
// "watch --all" following an application that starts and stops playing. Other tests may play at the same
// time: only the test's own player is looked for.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio_client.h"
#include "event_lines.h"
#include "program_run.h"
#include "test_server.h"
#include "tone_file.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

TEST(PipeWireActivity, SystemAudioIsGranted) {
    testServer();
    const auto result = runProgram({.path = LAUNCHER_PATH, .arguments = {"permission"}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const auto event = parseEvent(result.standardOutput);
    EXPECT_EQ(event["systemAudio"], "granted") << event;
}

// Whether an "audio-activity" event lists the pid as playing.
bool playing(const json& event, pid_t pid) {
    const auto& processes = event["processes"];
    return std::any_of(processes.begin(), processes.end(),
                       [pid](const json& p) { return p["pid"] == pid && p["output"] == true; });
}

// The activity reports from the first that shows the pid playing; none when none does.
std::vector<json> fromShown(std::string_view lines, pid_t pid) {
    auto activity = eventsNamed(parseEvents(std::string(lines)), "audio-activity");
    const auto shown = std::find_if(activity.begin(), activity.end(), [pid](const json& e) { return playing(e, pid); });
    activity.erase(activity.begin(), shown);
    return activity;
}

// Whether the activity reports show the pid playing, then a change without it.
bool shownThenGone(std::string_view lines, pid_t pid) {
    const auto reports = fromShown(lines, pid);
    return std::any_of(reports.begin(), reports.end(), [pid](const json& e) { return !playing(e, pid); });
}

TEST(PipeWireActivity, WatchReportsAPlayerThatStartsAndStops) {
    testServer();
    const ToneFile tone({.hz = 1000, .amplitude = 0.2, .seconds = 60});
    RunningProgram watch({.path = LAUNCHER_PATH, .arguments = {"watch", "--all", "--interval-ms", "100"}});
    ASSERT_TRUE(watch.waitForOutput("\"event\":\"ready\""));
    pid_t pid = -1;
    {
        AudioClient player(AudioClient::Mode::playback, tone.path());
        pid = player.pid();
        ASSERT_TRUE(player.waitForState("running"));
        EXPECT_TRUE(watch.waitForLines([pid](std::string_view lines) { return !fromShown(lines, pid).empty(); }));
    }
    // Once the player has gone, a change that no longer lists it.
    EXPECT_TRUE(watch.waitForLines([pid](std::string_view lines) { return shownThenGone(lines, pid); }));
    watch.write("stop\n");
    const auto result = watch.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_TRUE(shownThenGone(result.standardOutput, pid)) << result.standardOutput;
}

}  // namespace
