#include "cli/stdin_commands.h"

#include <platform/dispatch.h>

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "text/trim.h"

namespace Stdin {
namespace {

using Handler = std::function<void(const std::string&)>;

void deliver(const Handler& handler, std::string_view line) {
    auto command = trimWhiteSpace(line);
    if (command.empty()) return;
    platform::dispatch::Queue::main().async([handler, command = std::move(command)] { handler(command); });
}

// A command is a short word. A line longer than this (not counting its line feed) is no command: it is
// dropped up to its next line feed without being kept, so a line of any length costs no memory.
constexpr std::size_t longestLine = 4096;

// Blocks on standard input until it ends; a last line without a line break still counts. Each byte read
// is looked at once: only what a read brought in is searched for line feeds.
void readLines(const Handler& handler) {
    std::string line;       // the current line so far, never longer than longestLine
    bool overlong = false;  // the current line has passed longestLine and is being dropped
    char buffer[65536];     // a pipe's whole capacity in one read
    line.reserve(longestLine);
    for (;;) {
        const auto got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        std::string_view rest(buffer, static_cast<std::size_t>(got));
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            const auto piece = rest.substr(0, end);
            if (!overlong && line.size() + piece.size() > longestLine) {
                overlong = true;
                line.clear();
            }
            if (!overlong) line.append(piece);
            if (end == std::string_view::npos) break;
            if (!overlong) deliver(handler, line);
            line.clear();
            overlong = false;
            rest.remove_prefix(end + 1);
        }
    }
    if (!overlong) deliver(handler, line);
    platform::dispatch::Queue::main().async([handler] { handler("stop"); });
}

}  // namespace

void listen(std::function<void(const std::string&)> handler) {
    platform::dispatch::Queue::global(platform::dispatch::QualityOfService::utility)
        .async([handler = std::move(handler)] { readLines(handler); });
}

}  // namespace Stdin
