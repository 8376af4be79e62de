// Times one start of a program: from its spawn to the first line of its standard output that holds TEXT.
// Its standard input is a pipe, closed once that line has come (which stops a recording); the program is
// then waited for, its remaining output read and dropped. Its standard error goes to the same pipe, to be
// shown when it fails.
//
//   first_line TEXT COMMAND [ARGUMENTS...]   prints the milliseconds, or fails with status 1 saying why
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A program that has not written the line by then is taken to be stuck.
constexpr int patienceMs = 20000;

int fail(const std::string& why) {
    std::fprintf(stderr, "first_line: %s\n", why.c_str());
    return 1;
}

// Reads until a whole line holding `text` has come: its time, or nothing when the output ended or stalled
// first. `seen` keeps what was read, for the report.
std::optional<Clock::time_point> awaitLine(int output, const std::string& text, std::string& seen) {
    std::size_t lineStart = 0;
    while (true) {
        pollfd ready{output, POLLIN, 0};
        if (poll(&ready, 1, patienceMs) <= 0) return std::nullopt;
        char chunk[4096];
        const auto got = read(output, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        const auto now = Clock::now();
        seen.append(chunk, static_cast<std::size_t>(got));
        for (auto end = seen.find('\n', lineStart); end != std::string::npos; end = seen.find('\n', lineStart)) {
            if (std::string_view(seen).substr(lineStart, end - lineStart).find(text) != std::string_view::npos)
                return now;
            lineStart = end + 1;
        }
    }
}

void drain(int output) {
    char chunk[4096];
    while (true) {
        const auto got = read(output, chunk, sizeof chunk);
        if (got > 0 || (got < 0 && errno == EINTR)) continue;
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: first_line TEXT COMMAND [ARGUMENTS...]");
    const std::string text = argv[1];
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        return fail(std::generic_category().message(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    pid_t child = 0;
    const auto spawned = Clock::now();
    const int refused = posix_spawnp(&child, argv[2], &actions, nullptr, argv + 2, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (refused != 0) return fail(std::string(argv[2]) + ": " + std::generic_category().message(refused));
    close(input[0]);
    close(output[1]);

    std::string seen;
    const auto line = awaitLine(output[0], text, seen);
    close(input[1]);
    if (!line) kill(child, SIGTERM);
    drain(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!line) return fail("no line holding " + text + " came; the program wrote:\n" + seen);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail("the program failed; it wrote:\n" + seen);
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(*line - spawned).count());
    return 0;
}
