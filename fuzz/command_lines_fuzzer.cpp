// Standard input as any bytes, cut into reads of any sizes: the commands that come out are always those
// of the whole input split at its line feeds, whatever the cuts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_lines.h"
#include "support/fuzz_input.h"
#include "text/trim.h"

namespace {

using Commands = std::vector<std::string>;

// The rule written the plain way: every line, the last one too, trimmed, unless it is too long or empty.
Commands expectedCommands(std::string_view stream) {
    Commands commands;
    for (;;) {
        const auto end = stream.find('\n');
        const auto line = stream.substr(0, end);
        if (line.size() <= CommandLines::longestLine) {
            auto command = trimWhiteSpace(line);
            if (!command.empty()) commands.push_back(std::move(command));
        }
        if (end == std::string_view::npos) return commands;
        stream.remove_prefix(end + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // The first bytes choose the sizes of the reads, the rest is the stream; a size of 0 is a whole 4 KiB.
    std::vector<std::size_t> cuts;
    for (std::size_t count = input.below(8); cuts.size() <= count;) cuts.push_back(input.below(4096));
    const auto stream = input.rest();

    Commands delivered;
    CommandLines lines([&delivered](std::string command) { delivered.push_back(std::move(command)); });
    auto rest = stream;
    for (std::size_t read = 0; !rest.empty(); ++read) {
        const auto cut = cuts[read % cuts.size()];
        const auto length = std::min(rest.size(), cut == 0 ? std::size_t{4096} : cut);
        lines.feed(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    lines.end();
    if (delivered != expectedCommands(stream)) std::abort();
    return 0;
}
