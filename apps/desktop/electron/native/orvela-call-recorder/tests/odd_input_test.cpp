// Arguments of every shape and garbage on standard input, given to every command of the command table
// as the desktop application would start it: no command crashes, hangs or writes a line that is not an
// event of the schema, whatever it is given. The fuzzers look deeper at the readers underneath.

#include <gtest/gtest.h>

#include <future>
#include <random>
#include <string>
#include <vector>

#include "cli/command_table.h"
#include "event_lines.h"
#include "program_run.h"
#include "quiet_mac.h"
#include "scratch_file.h"

namespace {

using namespace std::chrono_literals;
using Words = std::vector<std::string>;

// Pieces of arguments: the options of every command, the values they take, and values no option takes.
const Words& pieces() {
    static const Words all = {"--output",
                              "--mic-uid",
                              "--exclude-pid",
                              "--max-seconds",
                              "--bitrate",
                              "--level-interval-ms",
                              "--no-mic",
                              "--follow-telephony",
                              "--all",
                              "--interval-ms",
                              "--since",
                              "--until",
                              "--probe",
                              "--debug-texts",
                              "",
                              "-",
                              "--",
                              "0",
                              "-1",
                              "+7",
                              "nan",
                              "-inf",
                              "1e309",
                              "0x1p-1074",
                              "99999999999999999999",
                              "-9223372036854775808",
                              "2147483648",
                              " 5",
                              "5 ",
                              "١٢٣",
                              "\xff\xfe",
                              std::string("a\0b", 3),
                              std::string(5000, 'x'),
                              "BuiltInMicrophoneDevice",
                              "../../etc/passwd",
                              "/",
                              "llamada.m4a"};
    return all;
}

// Standard inputs that are no commands, or hide one among garbage.
const Words& inputs() {
    static const Words all = {"", std::string(70000, '\0'), "\xff\xfe\xfd\n\r\n\t\n",
                              std::string(9000, 'y') + "\nfinal\n", "final\nfinal\n\x1b[A\nstop\nstop\n"};
    return all;
}

struct Case {
    std::string command;
    Words arguments;
    std::string input;
};

std::string shown(const Case& c) {
    std::string text = c.command;
    for (const auto& argument : c.arguments)
        text += " [" + (argument.size() > 40 ? argument.substr(0, 40) + "..." : argument) + "]";
    return text + " with " + std::to_string(c.input.size()) + " bytes of input";
}

// A recording's arguments start with a real output place ("llamada.m4a" stands for one) half of the
// time, so that the options after it are read too.
Case drawCase(const std::string& command, std::mt19937& draw) {
    Case c{command, {}, inputs()[draw() % inputs().size()]};
    if (command == "record" && draw() % 2 == 0) c.arguments = {"--output", "llamada.m4a"};
    for (auto count = draw() % 6; count > 0; --count) c.arguments.push_back(pieces()[draw() % pieces().size()]);
    return c;
}

std::string problemWith(const Case& c) {
    const ScratchFile world(quietMac);
    const auto support = world.path().parent_path() / "config";
    auto arguments = c.arguments;
    arguments.insert(arguments.begin(), c.command);
    for (auto& argument : arguments) {
        if (argument == "llamada.m4a") argument = (support / "ORVELA OS" / "call-recordings" / argument).string();
    }
    const auto result = runProgram(
        {.path = LAUNCHER_PATH,
         .arguments = arguments,
         .environment = {{"ORVELA_SIMULATED_MAC", world.path().string()}, {"XDG_CONFIG_HOME", support.string()}},
         .standardInput = c.input,
         .timeout = 60s});
    if (result.timedOut) return "did not end within a minute";
    if (result.exitStatus < 0 || result.exitStatus > 2) return "ended with status " + std::to_string(result.exitStatus);
    try {
        parseEvents(result.standardOutput);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST(OddInput, NoCommandCrashesOnAnyArgumentsOrInput) {
    const auto seed = std::random_device{}();
    std::mt19937 draw(seed);
    std::vector<Case> cases;
    for (const auto& command : commandTable()) {
        for (int i = 0; i < 6; ++i) cases.push_back(drawCase(std::string(command.word), draw));
    }
    constexpr std::size_t atOnce = 6;
    for (std::size_t first = 0; first < cases.size(); first += atOnce) {
        std::vector<std::future<std::string>> problems;
        for (auto i = first; i < std::min(cases.size(), first + atOnce); ++i)
            problems.push_back(std::async(std::launch::async, problemWith, cases[i]));
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_EQ(problems[i].get(), "") << shown(cases[first + i]) << " (seed " << seed << ")";
    }
}

}  // namespace
