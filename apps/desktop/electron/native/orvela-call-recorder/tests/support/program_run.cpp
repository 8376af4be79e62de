#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& extra) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const auto name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& [key, value] : extra) replaced = replaced || key == name;
        if (!replaced) entries.push_back(text);
    }
    for (const auto& [key, value] : extra) entries.push_back(key + "=" + value);
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

pid_t spawn(const ProgramRun& run, const Pipe& input, const Pipe& output, const Pipe& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.write, STDERR_FILENO);
    std::vector<std::string> argumentTexts{run.path};
    argumentTexts.insert(argumentTexts.end(), run.arguments.begin(), run.arguments.end());
    auto environmentTexts = environmentWith(run.environment);
    auto argv = pointers(argumentTexts);
    auto envp = pointers(environmentTexts);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, run.path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::system_error(failed, std::generic_category(), "spawn " + run.path);
    return pid;
}

void closeIfOpen(int& descriptor) {
    if (descriptor >= 0) close(std::exchange(descriptor, -1));
}

void drain(int& descriptor, short events, std::string& target) {
    if (descriptor < 0 || events == 0) return;
    char buffer[65536];
    const auto got = read(descriptor, buffer, sizeof buffer);
    if (got > 0)
        target.append(buffer, static_cast<std::size_t>(got));
    else if (got == 0 || errno != EINTR)
        closeIfOpen(descriptor);
}

void feed(int& descriptor, short events, std::string_view& pending) {
    if (descriptor < 0 || events == 0) return;
    const auto sent = write(descriptor, pending.data(), pending.size());
    if (sent > 0) pending.remove_prefix(static_cast<std::size_t>(sent));
    if ((sent < 0 && errno != EINTR) || pending.empty()) closeIfOpen(descriptor);
}

// Feeds standard input and drains both outputs until the program closes them or the time is up.
bool exchange(const ProgramRun& run, int input, int output, int error, ProgramResult& result) {
    const auto deadline = std::chrono::steady_clock::now() + run.timeout;
    std::string_view pending = run.standardInput;
    if (pending.empty()) closeIfOpen(input);
    bool inTime = true;
    while (inTime && (output >= 0 || error >= 0)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched[3] = {{output, POLLIN, 0}, {error, POLLIN, 0}, {input, POLLOUT, 0}};
        inTime = left.count() > 0 && (poll(watched, 3, static_cast<int>(left.count())) >= 0 || errno == EINTR);
        drain(output, watched[0].revents, result.standardOutput);
        drain(error, watched[1].revents, result.standardError);
        feed(input, watched[2].revents, pending);
    }
    for (int* descriptor : {&input, &output, &error}) closeIfOpen(*descriptor);
    return inTime;
}

}  // namespace

ProgramResult runProgram(const ProgramRun& run) {
    // A program that stops reading early must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    const Pipe input = makePipe();
    const Pipe output = makePipe();
    const Pipe error = makePipe();
    const pid_t pid = spawn(run, input, output, error);
    close(input.read);
    close(output.write);
    close(error.write);

    ProgramResult result;
    result.timedOut = !exchange(run, input.write, output.read, error.read, result);
    if (result.timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}
