#include "support/host_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace widget_host::testing {

namespace {

using Clock = std::chrono::steady_clock;

// This process's environment with `overrides` ("NAME=value") in place of the variables they name.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const auto name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& override : overrides) replaced = replaced || override.starts_with(name);
        if (!replaced) merged.push_back(entry);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (auto& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// Starts the host with its standard output and error on the pipes given.
pid_t spawnHost(std::vector<std::string> arguments, std::vector<std::string> environment, int out, int err) {
    arguments.insert(arguments.begin(), WIDGET_HOST_PATH);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    auto argv = pointers(arguments);
    auto envp = pointers(environment);
    const int failure = posix_spawn(&pid, WIDGET_HOST_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error(std::string("cannot start the widget host: ") + std::strerror(failure));
    return pid;
}

int statusOf(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        read = ends[0];
        write = ends[1];
    }
};

// Reads both pipes to their ends.
void drain(int out, int err, Finished& finished) {
    pollfd watched[] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* texts[] = {&finished.out, &finished.err};
    int open = 2;
    while (open > 0 && poll(watched, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (watched[i].revents == 0) continue;
            char buffer[4096];
            const auto length = ::read(watched[i].fd, buffer, sizeof buffer);
            if (length > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(length));
            } else {
                watched[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

HostWorld::HostWorld() = default;

std::filesystem::path HostWorld::socketPath() const {
    return folder() / "run" / "orvela-widget-host.sock";
}

std::vector<std::string> HostWorld::environment() const {
    std::vector<std::string> overrides{"XDG_DATA_HOME=" + (folder() / "data").string(),
                                       "XDG_RUNTIME_DIR=" + (folder() / "run").string(), "TZ=" + timeZone};
    overrides.insert(overrides.end(), extraEnvironment.begin(), extraEnvironment.end());
    return mergedEnvironment(overrides);
}

void HostWorld::writeSnapshot(const std::string& contents) const {
    const auto container = folder() / "data" / "group-containers" / WIDGET_APP_GROUP;
    std::filesystem::create_directories(container);
    std::filesystem::create_directories(folder() / "run");
    const auto partial = container / "widget-snapshot.json.partial";
    std::ofstream(partial, std::ios::binary) << contents;
    std::filesystem::rename(partial, container / "widget-snapshot.json");
}

Finished HostWorld::run(const std::vector<std::string>& arguments) const {
    Pipe out, err;
    const pid_t pid = spawnHost(arguments, environment(), out.write, err.write);
    ::close(out.write);
    ::close(err.write);
    Finished finished;
    drain(out.read, err.read, finished);
    ::close(out.read);
    ::close(err.read);
    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    finished.status = statusOf(waitStatus);
    return finished;
}

nlohmann::json HostWorld::document(const std::vector<std::string>& arguments) const {
    const Finished finished = run(arguments);
    if (finished.status != 0) throw std::runtime_error("widget-host failed: " + finished.err);
    return nlohmann::json::parse(finished.out);
}

RunningHost::RunningHost(const HostWorld& world, const std::vector<std::string>& arguments) {
    std::filesystem::create_directories(world.folder() / "run");
    Pipe out;
    pid_ = spawnHost(arguments, world.environment(), out.write, STDERR_FILENO);
    ::close(out.write);
    out_ = out.read;
}

RunningHost::~RunningHost() {
    if (pid_ > 0) stop(SIGKILL);
    ::close(out_);
}

std::optional<std::string> RunningHost::nextLine(std::chrono::seconds within) {
    const auto deadline = Clock::now() + within;
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watched{out_, POLLIN, 0};
        if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char buffer[4096];
        const auto length = ::read(out_, buffer, sizeof buffer);
        if (length <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(length));
    }
}

int RunningHost::stop(int signal) {
    ::kill(pid_, signal);
    int waitStatus = 0;
    waitpid(pid_, &waitStatus, 0);
    pid_ = -1;
    return statusOf(waitStatus);
}

}  // namespace widget_host::testing
