#pragma once

// Command lines on standard input: "stop", "final", and end of input, which means "stop".

#include <functional>
#include <string>

namespace Stdin {

// Reads standard input on a background thread and returns at once. Each line, trimmed of white space at
// both ends, goes to `handler` on the main queue in order; empty lines are skipped, and so are lines longer
// than 4096 bytes before trimming (no command is that long; they are never kept whole). At end of input or
// a read error, "stop" goes to the handler and reading ends.
void listen(std::function<void(const std::string&)> handler);

}  // namespace Stdin
