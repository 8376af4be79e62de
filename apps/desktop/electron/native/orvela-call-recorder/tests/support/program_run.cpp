#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

extern char** environ;

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe makePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    return {ends[0], ends[1]};
}

std::vector<std::string> environmentFor(const ProgramRun& run) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const auto name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(run.environment.begin(), run.environment.end(),
                                          [&](const auto& e) { return e.first == name; }) ||
                              std::find(run.unset.begin(), run.unset.end(), name) != run.unset.end();
        if (!replaced) entries.push_back(text);
    }
    for (const auto& [key, value] : run.environment) entries.push_back(key + "=" + value);
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// A pseudo-terminal: the controlling side for us, the terminal side for the program's standard input.
std::pair<int, int> openTerminal() {
    const int controlling = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controlling < 0 || grantpt(controlling) != 0 || unlockpt(controlling) != 0) {
        throw std::system_error(errno, std::generic_category(), "pseudo-terminal");
    }
    char name[128];
    if (ptsname_r(controlling, name, sizeof name) != 0)
        throw std::system_error(errno, std::generic_category(), "ptsname");
    const int terminal = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) throw std::system_error(errno, std::generic_category(), "open terminal");
    return {controlling, terminal};
}

}  // namespace

RunningProgram::RunningProgram(const ProgramRun& run) {
    // A program that stops reading early must not kill the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    Pipe input{};
    if (run.terminalInput) {
        std::tie(terminal_, input.read) = openTerminal();
    } else {
        input = makePipe();
        input_ = input.write;
    }
    const Pipe output = makePipe();
    const Pipe error = makePipe();
    if (run.outputPipeSize > 0) fcntl(output.write, F_SETPIPE_SZ, run.outputPipeSize);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.write, STDERR_FILENO);
    std::vector<std::string> argumentTexts{run.path};
    argumentTexts.insert(argumentTexts.end(), run.arguments.begin(), run.arguments.end());
    auto environmentTexts = environmentFor(run);
    auto argv = pointers(argumentTexts);
    auto envp = pointers(environmentTexts);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t held;
    sigemptyset(&held);
    if (run.stopSignalsHeld) {
        for (const int stop : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, stop);
    }
    posix_spawnattr_setsigmask(&attributes, &held);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int failed = posix_spawn(&pid_, run.path.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    for (const int end : {input.read, output.write, error.write}) close(end);
    if (failed != 0) throw std::system_error(failed, std::generic_category(), "spawn " + run.path);
    readers_.emplace_back(&RunningProgram::collect, this, output.read, &ProgramResult::standardOutput);
    readers_.emplace_back(&RunningProgram::collect, this, error.read, &ProgramResult::standardError);
}

RunningProgram::~RunningProgram() {
    if (!finished_) finish(std::chrono::milliseconds(0));
    if (terminal_ >= 0) close(terminal_);
}

void RunningProgram::collect(int descriptor, std::string ProgramResult::*stream) {
    char buffer[65536];
    for (;;) {
        if (stream == &ProgramResult::standardOutput) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !outputPaused_; });
        }
        const auto got = read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const std::lock_guard lock(mutex_);
        (result_.*stream).append(buffer, static_cast<std::size_t>(got));
        changed_.notify_all();
    }
    close(descriptor);
    const std::lock_guard lock(mutex_);
    --openStreams_;
    changed_.notify_all();
}

void RunningProgram::write(std::string_view text) {
    while (input_ >= 0 && !text.empty()) {
        const auto sent = ::write(input_, text.data(), text.size());
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0) break;
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void RunningProgram::closeInput() {
    if (input_ >= 0) close(std::exchange(input_, -1));
}

void RunningProgram::signal(int number) {
    kill(pid_, number);
}

void RunningProgram::pauseOutput() {
    const std::lock_guard lock(mutex_);
    outputPaused_ = true;
}

void RunningProgram::resumeOutput() {
    const std::lock_guard lock(mutex_);
    outputPaused_ = false;
    changed_.notify_all();
}

int RunningProgram::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (!reaped_) {
        const auto reaped = waitpid(pid_, &status, WNOHANG);
        if (reaped == pid_) {
            reaped_ = true;
            if (WIFEXITED(status)) result_.exitStatus = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return result_.exitStatus;
}

bool RunningProgram::waitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        return result_.standardOutput.find(text) != std::string::npos || openStreams_ == 0;
    }) && result_.standardOutput.find(text) != std::string::npos;
}

bool RunningProgram::waitForLines(const std::function<bool(std::string_view)>& holds,
                                  std::chrono::milliseconds timeout) {
    const auto lines = [&] {
        const std::string_view output(result_.standardOutput);
        return output.substr(0, output.rfind('\n') + 1);
    };
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return holds(lines()) || openStreams_ == 0; }) && holds(lines());
}

ProgramResult RunningProgram::finish(std::chrono::milliseconds timeout) {
    resumeOutput();
    {
        std::unique_lock lock(mutex_);
        result_.timedOut = !changed_.wait_for(lock, timeout, [&] { return openStreams_ == 0; });
    }
    if (result_.timedOut) kill(pid_, SIGKILL);
    for (auto& reader : readers_) reader.join();
    readers_.clear();
    closeInput();
    int status = 0;
    if (!reaped_) {
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) result_.exitStatus = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
        reaped_ = true;
    }
    finished_ = true;
    return result_;
}

ProgramResult runProgram(const ProgramRun& run) {
    RunningProgram program(run);
    program.write(run.standardInput);
    program.closeInput();
    return program.finish(run.timeout);
}

ProgramResult stopWithoutReading(RunningProgram& program, std::chrono::milliseconds stalled) {
    program.pauseOutput();
    std::this_thread::sleep_for(stalled);
    program.write("stop\n");
    const auto status = program.waitForExit(std::chrono::minutes(1));
    auto result = program.finish();
    result.exitStatus = status;
    return result;
}

pid_t onlyChildOf(pid_t parent) {
    std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    pid_t child = -1;
    children >> child;
    return child;
}
