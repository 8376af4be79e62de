#include "frame/stdin_commands.h"

#include <platform/dispatch.h>

#include <unistd.h>

#include <cerrno>

#include "text/trim.h"

namespace Stdin {
namespace {

using Handler = std::function<void(const std::string&)>;

void deliver(const Handler& handler, std::string_view line) {
    auto command = trimWhiteSpace(line);
    if (command.empty()) return;
    platform::dispatch::Queue::main().async([handler, command = std::move(command)] { handler(command); });
}

// Blocks on standard input until it ends; a last line without a line break still counts.
void readLines(const Handler& handler) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const auto got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            deliver(handler, std::string_view(pending).substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    deliver(handler, pending);
    platform::dispatch::Queue::main().async([handler] { handler("stop"); });
}

}  // namespace

void listen(std::function<void(const std::string&)> handler) {
    platform::dispatch::Queue::global(platform::dispatch::QualityOfService::utility)
        .async([handler = std::move(handler)] { readLines(handler); });
}

}  // namespace Stdin
