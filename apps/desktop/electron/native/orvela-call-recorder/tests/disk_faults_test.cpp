// The disk under a recording: full for a while, or asked for names near the file system's limit. What
// "stopped" reports is always what the file holds, and nothing but the recording is left in its folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "event_lines.h"
#include "quiet_mac.h"
#include "recording_session.h"
#include "stopped_recording.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// Stops after `length` and checks the file is exactly what "stopped" says; returns the events.
std::vector<json> recordAndCheck(RecordingSession& session, const std::vector<std::string>& arguments,
                                 std::chrono::milliseconds length) {
    auto& program = session.start(arguments);
    EXPECT_TRUE(program.waitForOutput("\"event\":\"started\""));
    std::this_thread::sleep_for(length);
    program.write("stop\n");
    const auto result = program.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    const auto stopped = expectStoppedDescribesItsFile(events);
    if (stopped.is_null()) return events;
    const fs::path output = stopped["output"].get<std::string>();
    EXPECT_EQ(namesIn(output.parent_path()), std::vector<std::string>{output.filename()});
    return events;
}

TEST(DiskFaults, AFullDiskLosesOnlyWhatCouldNotBeWrittenAndSaysSoOnce) {
    auto world = json::parse(quietMac);
    // Room for the header alone until 4 s after the program started, however late the recording began.
    world["audio"]["failures"] = {{"fileWriteFailsAfterBytes", 2000}};
    world["phases"] = json::array({{{"at", 4.0}, {"audio", {{"failures", json::object()}}}}});
    RecordingSession session(world.dump());
    const auto events = recordAndCheck(session, session.defaultArguments(), 5000ms);
    const auto warnings = eventsNamed(events, "warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0]["code"], "write-failed");
    const auto& stopped = events.back();
    const double frames = stopped["frames"];
    // The full disk took a second or more (whole fragments): it is not told as written.
    EXPECT_LT(frames, stopped["wallSeconds"].get<double>() * 48000 - 24000);
    EXPECT_GT(frames, 48000) << "writing went on once there was room";
}

// A disk already full when the recording starts: the file cannot even be begun, the recording (whose capture
// started before its file) fails saying why, and nothing is left in the folder, neither under the output's
// name nor under a hidden one.
TEST(DiskFaults, AStartOnAFullDiskLeavesNothingBehind) {
    auto world = json::parse(quietMac);
    world["audio"]["failures"] = {{"fileWriteFailsAfterBytes", 0}};
    RecordingSession session(world.dump());
    const auto result = session.start().finish(20s);
    EXPECT_EQ(result.exitStatus, 1) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(eventsNamed(events, "stopped").empty()) << result.standardOutput;
    const auto& failure = events.back();
    EXPECT_EQ(failure["code"], "file-failed");
    EXPECT_NE(failure["message"].get<std::string>().find("No queda espacio en el disco"), std::string::npos)
        << failure["message"];
    EXPECT_EQ(namesIn(session.output().parent_path()), std::vector<std::string>{});
}

TEST(DiskFaults, ANameNearTheFileSystemsLimitIsCompletedLikeAnyOther) {
    RecordingSession session(quietMac);
    const auto output = session.output().parent_path() / (std::string(240, 'n') + ".m4a");
    const auto events = recordAndCheck(session, {"record", "--output", output.string()}, 1500ms);
    EXPECT_TRUE(eventsNamed(events, "warning").empty());
}

}  // namespace
