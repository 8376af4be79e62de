#pragma once

// Runs a program to its end the way the desktop application does: arguments, extra environment, a
// standard input on a pipe, and both output streams captured.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
    std::string path;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;  // set on top of the test's own
    std::string standardInput;                                     // written, then the pipe is closed
    std::chrono::milliseconds timeout{60000};                      // then the program is killed
};

struct ProgramResult {
    int exitStatus = -1;  // -1 when the program did not exit by itself
    int signal = 0;       // the signal that ended it, if one did
    bool timedOut = false;
    std::string standardOutput;
    std::string standardError;
};

ProgramResult runProgram(const ProgramRun& run);
