// Standard-input commands and signals as they reach the main queue of a running program.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "event_lines.h"
#include "program_run.h"

namespace {

// The texts of the "line" events, each checked to have run on the main thread.
std::vector<std::string> deliveredLines(const std::string& output) {
    std::vector<std::string> lines;
    for (const auto& event : parseJsonLines(output)) {
        if (event["event"] != "line") continue;
        EXPECT_EQ(event["mainThread"], true);
        lines.push_back(event["text"]);
    }
    return lines;
}

// A text as a failure message shows it: its start and, when it is long, its length.
std::string shown(const std::string& text) {
    return text.size() <= 60 ? text : text.substr(0, 60) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string shown(const std::vector<std::string>& lines) {
    std::string text = "{";
    for (const auto& line : lines) text += " \"" + shown(line) + "\"";
    return text + " }";
}

TEST(ControlChannels, StandardInputCommandsAreTrimmedLinesInOrder) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string input;
        Lines delivered;
    } cases[] = {
        {"  stop  \n", {"stop"}},
        {"STOP\nstop now\n\n   \n\t\nfinal\nstop\nafter\n", {"STOP", "stop now", "final", "stop"}},
        {"final\r\nstop\r\n", {"final", "stop"}},
        {"", {"stop"}},  // end of input is "stop"
        {"final\nlast words", {"final", "last words", "stop"}},
        // A line of up to 4096 bytes before trimming can be a command; a longer one is dropped whole, whatever
        // it ends or starts with, and the next line counts again.
        {"stop" + std::string(4092, ' ') + "\n", {"stop"}},
        {"final" + std::string(4092, ' ') + "\nstop\n", {"stop"}},
        {std::string(5000, 'x') + "stop\nfinal\nstop\n", {"final", "stop"}},
        {"stop" + std::string(100000, 'x') + "\n\n   \nfinal\n", {"final", "stop"}},
        {"final\n" + std::string(4097, 'x'), {"final", "stop"}},  // a last line without a line break
        {"final\n" + std::string(4096, 'x'), {"final", std::string(4096, 'x'), "stop"}},
    };
    for (const auto& c : cases) {
        const auto result = runProgram({.path = PROBE_PATH, .standardInput = c.input});
        EXPECT_EQ(result.exitStatus, 0) << shown(c.input);
        const auto delivered = deliveredLines(result.standardOutput);
        EXPECT_TRUE(delivered == c.delivered) << shown(c.input) << " gave " << shown(delivered);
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
        EXPECT_EQ(parseJsonLines(result.standardOutput).back(),
                  (nlohmann::json{{"event", "signal"},
                                  {"mainThread", true},
                                  {"ts", parseJsonLines(result.standardOutput).back()["ts"]}}));
    }
}

// What /proc tells of a running process's memory: the kilobytes after `field` ("VmRSS:", "VmHWM:").
std::optional<long> kilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stol(line.substr(field.size()));
    }
    return std::nullopt;
}

// A line of 96 MB through a pipe: the reader drops it as it comes, keeping none of it, and sees the "stop"
// after it at once. It used to search the whole pending line again on every read (51 s of CPU for 100 MB)
// and keep all of it. Only the outcome is asserted, under a generous time; the memory is compared with the
// program's own before the line, so that sanitizers' larger baselines do not matter.
TEST(ControlChannels, AHugeLineIsDroppedAndTheStopAfterItIsSeen) {
    RunningProgram probe({.path = PROBE_PATH});
    ASSERT_TRUE(probe.waitForOutput("\"event\":\"ready\""));
    const std::string megabyte(1 << 20, 'x');
    probe.write(megabyte);
    const auto before = kilobytes(probe.pid(), "VmRSS:");
    for (int written = 1; written < 96; ++written) probe.write(megabyte);
    const auto peak = kilobytes(probe.pid(), "VmHWM:");
    probe.write("\nstop\n");
    const auto result = probe.finish(std::chrono::seconds(120));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0);
    const auto delivered = deliveredLines(result.standardOutput);
    EXPECT_TRUE(delivered == std::vector<std::string>{"stop"}) << shown(delivered);
    ASSERT_TRUE(before && peak);
    EXPECT_LT(*peak - *before, 16 * 1024) << "kilobytes at most while the line went through";
}

}  // namespace
