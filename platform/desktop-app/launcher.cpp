// The desktop application's stand-in: starts the recorder of its own bundle the way the application
// does, so that the recorder's invocation guard sees the parent it expects.
//
//   "ORVELA OS" ARGS...  runs  ../Resources/bin/orvela-call-recorder ARGS...
//
// The child gets a fresh 43-character start-up secret and standard input on a pipe, fed line by line
// from our own; its output streams are ours; SIGINT, SIGTERM and SIGHUP are passed on; we exit with its
// status (128 + the signal when a signal ended it).

#include <signal.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace {

volatile sig_atomic_t childPid = 0;

// Runs in signal context: kill() is async-signal-safe, and errno is left as the interrupted code had it.
void passOn(int signal) {
    const int saved = errno;
    if (childPid > 0) kill(childPid, signal);
    errno = saved;
}

// 32 random bytes in the URL-safe base64 alphabet, without padding: 43 characters.
std::string freshSecret() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    unsigned char bytes[33] = {};
    for (std::size_t got = 0; got < 32;) {
        const auto read = getrandom(bytes + got, 32 - got, 0);
        if (read > 0)
            got += static_cast<std::size_t>(read);
        else if (errno != EINTR)
            throw std::runtime_error("no randomness for the start-up secret");
    }
    std::string secret;
    for (std::size_t i = 0; i < 33; i += 3) {
        const unsigned value = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0 && secret.size() < 43; shift -= 6) secret += alphabet[(value >> shift) & 63];
    }
    return secret;
}

std::filesystem::path recorderPath() {
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path() / ".." / "Resources" / "bin" / "orvela-call-recorder").lexically_normal();
}

std::vector<std::string> childEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "ORVELA_CALL_RECORDER_NONCE=", 27) != 0) entries.emplace_back(*entry);
    }
    entries.push_back("ORVELA_CALL_RECORDER_NONCE=" + freshSecret());
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Copies our standard input to the child's, line by line, and closes the child's when ours ends.
void feed(int childInput) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const auto got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        const auto end = pending.rfind('\n');
        if (end == std::string::npos) continue;
        if (write(childInput, pending.data(), end + 1) < 0) break;
        pending.erase(0, end + 1);
    }
    if (!pending.empty()) (void)!write(childInput, pending.data(), pending.size());
    close(childInput);
}

int exitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

sigset_t forwardedSignals() {
    sigset_t forwarded;
    sigemptyset(&forwarded);
    for (const int handled : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&forwarded, handled);
    return forwarded;
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    // Held until the child exists and the handlers are in place: a signal sent while the child starts is
    // passed on then, not lost with us.
    const auto forwarded = forwardedSignals();
    pthread_sigmask(SIG_BLOCK, &forwarded, nullptr);
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0) {
        std::perror("ORVELA OS: pipe");
        return 1;
    }
    auto program = recorderPath().string();
    std::vector<std::string> arguments{program};
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    auto environment = childEnvironment();
    auto argvChild = pointers(arguments);
    auto envChild = pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    // The child inherits the held signals: one passed on while it is still loading waits for the
    // recorder's own handling instead of ending it before its first line runs.
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argvChild.data(), envChild.data());
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (failed != 0) {
        std::fprintf(stderr, "ORVELA OS: cannot start %s: %s\n", program.c_str(),
                     std::generic_category().message(failed).c_str());
        return 127;
    }
    childPid = pid;
    for (const int handled : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = passOn;
        action.sa_flags = SA_RESTART;
        sigaction(handled, &action, nullptr);
    }
    // The signals are for the waiting main thread: the feeding thread, started while they are held, never
    // sees its read interrupted.
    std::thread(feed, input[1]).detach();
    pthread_sigmask(SIG_UNBLOCK, &forwarded, nullptr);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The feeding thread may still be blocked on our standard input; it has nothing left to do.
    _exit(exitStatusOf(status));
}
