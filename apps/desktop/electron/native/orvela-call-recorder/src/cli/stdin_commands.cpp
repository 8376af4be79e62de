#include "cli/stdin_commands.h"

#include <platform/dispatch.h>

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

#include "cli/command_lines.h"

namespace Stdin {
namespace {

using Handler = std::function<void(const std::string&)>;

// Blocks on standard input until it ends or fails; every command goes to the main queue in order, and
// "stop" after the last.
void readLines(const Handler& handler) {
    CommandLines lines([&handler](std::string command) {
        platform::dispatch::Queue::main().async([handler, command = std::move(command)] { handler(command); });
    });
    char buffer[65536];  // a pipe's whole capacity in one read
    for (;;) {
        const auto got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        lines.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    lines.end();
    platform::dispatch::Queue::main().async([handler] { handler("stop"); });
}

}  // namespace

void listen(std::function<void(const std::string&)> handler) {
    platform::dispatch::Queue::global(platform::dispatch::QualityOfService::utility)
        .async([handler = std::move(handler)] { readLines(handler); });
}

}  // namespace Stdin
