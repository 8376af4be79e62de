#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "cli/command_table.h"
#include "cli/signals.h"

int main(int argc, char** argv) {
    // Before any thread exists, so that all of them inherit it.
    Signals::holdStopSignals();
    // A parent that goes away closes our standard output too. Without this, the next event would kill the
    // process on the spot, before a recording could finish its file; with it, the write fails quietly and
    // the end of standard input stops the command in order.
    std::signal(SIGPIPE, SIG_IGN);
    CommandLine::start(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), commandTable());
}
