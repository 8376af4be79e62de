#pragma once

// Runs a program the way the desktop application does: arguments, extra environment, standard input on
// a pipe (or on a terminal), both output streams captured.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

struct ProgramRun {
    std::string path;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;  // set on top of the test's own
    std::vector<std::string> unset;                                // removed from the test's own
    std::string standardInput;                                     // for runProgram: written, then closed
    bool terminalInput = false;                                    // standard input on a pseudo-terminal
    bool stopSignalsHeld = false;  // starts with SIGINT, SIGTERM and SIGHUP blocked, as a forwarding parent does
    std::chrono::milliseconds timeout{60000};  // then the program is killed
};

struct ProgramResult {
    int exitStatus = -1;  // -1 when the program did not exit by itself
    int signal = 0;       // the signal that ended it, if one did
    bool timedOut = false;
    std::string standardOutput;
    std::string standardError;
};

// A started program whose input the test writes and whose output it watches while it runs.
class RunningProgram {
public:
    explicit RunningProgram(const ProgramRun& run);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t pid() const { return pid_; }
    void write(std::string_view text);
    void closeInput();
    void signal(int number);

    // Waits until standard output contains `text`; false when the time runs out or the output ends first.
    bool waitForOutput(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Waits for the program to end (killing it when the time runs out) and returns all it wrote.
    ProgramResult finish(std::chrono::milliseconds timeout = std::chrono::seconds(60));

private:
    void collect(int descriptor, std::string ProgramResult::*stream);

    pid_t pid_ = -1;
    int input_ = -1;
    int terminal_ = -1;  // the controlling side of the pseudo-terminal, when there is one
    std::mutex mutex_;
    std::condition_variable changed_;
    ProgramResult result_;
    int openStreams_ = 2;
    std::vector<std::thread> readers_;
    bool finished_ = false;
};

ProgramResult runProgram(const ProgramRun& run);

// The only child of a running process (the recorder, which the desktop-app stand-in started); -1 when it has
// none.
pid_t onlyChildOf(pid_t parent);
