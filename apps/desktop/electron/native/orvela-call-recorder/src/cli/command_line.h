#pragma once

// Start-up and dispatch: from the program's arguments to the command that handles the run.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

// What a command receives. Written by start-up on the main thread before the command runs.
struct Invocation {
    Arguments arguments;
    // Whether the caller reader gathers the texts it saw (only ever true in a debug build).
    bool debugTexts = false;
};

// A one-shot command writes its event and returns, and the process ends with status 0; a long-running
// one never returns. Those that stop in order on SIGINT, SIGTERM and SIGHUP install their own handlers;
// for the others the signals end the process as usual.
struct Command {
    std::string_view word;
    void (*run)(Invocation&);
    bool stopsOnSignals = false;
};

namespace CommandLine {

// Takes the command word, passes it through the invocation guard, strips "--debug-texts" and runs the
// command (matched exactly, in table order). No arguments or an unknown word end in the usage text and
// status 2.
[[noreturn]] void start(std::vector<std::string> programArguments, std::span<const Command> commands);

}  // namespace CommandLine
