#pragma once

// Runs a program the way the desktop application does: arguments, extra environment, standard input on
// a pipe (or on a terminal), both output streams captured.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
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
    int outputPipeSize = 0;  // the capacity of the standard-output pipe when not 0 (the system's default is 64 KiB)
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

    // A reader that stops reading standard output (the desktop application busy on its main thread), and
    // reads again. `finish` reads again first.
    void pauseOutput();
    void resumeOutput();

    // Waits for the program to exit, without reading anything more; its exit status, or -1 when it did not
    // exit in time (it is left running) or a signal ended it.
    int waitForExit(std::chrono::milliseconds timeout);

    // Waits until standard output contains `text`; false when the time runs out or the output ends first.
    bool waitForOutput(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Waits until `holds` is true of the complete lines written so far; false when the time runs out or the
    // output ends first.
    bool waitForLines(const std::function<bool(std::string_view)>& holds,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20));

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
    bool outputPaused_ = false;  // guarded by mutex_
    bool reaped_ = false;
};

ProgramResult runProgram(const ProgramRun& run);

// A reader that stops reading and never comes back: stops reading the program's standard output, lets it
// run for `stalled`, writes "stop" and waits for it to end by itself (or kills it after a minute). What it
// wrote is read afterwards; `exitStatus` is -1 when it had to be killed.
ProgramResult stopWithoutReading(RunningProgram& program, std::chrono::milliseconds stalled);

// The only child of a running process (the recorder, which the desktop-app stand-in started); -1 when it has
// none.
pid_t onlyChildOf(pid_t parent);
