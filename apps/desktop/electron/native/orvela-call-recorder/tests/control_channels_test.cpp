// Standard-input commands and signals as they reach the main queue of a running program.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>

#include "event_lines.h"
#include "program_run.h"

namespace {

// The texts of the "line" events, each checked to have run on the main thread.
std::vector<std::string> deliveredLines(const std::string& output) {
    std::vector<std::string> lines;
    for (const auto& event : parseEvents(output)) {
        if (event["event"] != "line") continue;
        EXPECT_EQ(event["mainThread"], true);
        lines.push_back(event["text"]);
    }
    return lines;
}

TEST(ControlChannels, StandardInputCommandsAreTrimmedLinesInOrder) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* input;
        Lines delivered;
    } cases[] = {
        {"  stop  \n", {"stop"}},
        {"STOP\nstop now\n\n   \n\t\nfinal\nstop\nafter\n", {"STOP", "stop now", "final", "stop"}},
        {"final\r\nstop\r\n", {"final", "stop"}},
        {"", {"stop"}},  // end of input is "stop"
        {"final\nlast words", {"final", "last words", "stop"}},
    };
    for (const auto& c : cases) {
        const auto result = runProgram({.path = PROBE_PATH, .standardInput = c.input});
        EXPECT_EQ(result.exitStatus, 0) << c.input;
        EXPECT_EQ(deliveredLines(result.standardOutput), c.delivered) << c.input;
    }
}

TEST(ControlChannels, ExitSignalsRunTheHandlerOnTheMainQueue) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        RunningProgram probe({.path = PROBE_PATH});
        ASSERT_TRUE(probe.waitForOutput("\"event\":\"ready\"")) << signal;
        probe.signal(signal);
        ASSERT_TRUE(probe.waitForOutput("\"event\":\"signal\"")) << signal;
        const auto result = probe.finish();
        EXPECT_EQ(result.exitStatus, 0) << signal;
        EXPECT_EQ(
            parseEvents(result.standardOutput).back(),
            (nlohmann::json{
                {"event", "signal"}, {"mainThread", true}, {"ts", parseEvents(result.standardOutput).back()["ts"]}}));
    }
}

}  // namespace
