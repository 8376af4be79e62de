#include "cli/command_line.h"

#include <algorithm>

#include "cli/invocation_guard.h"
#include "cli/signals.h"
#include "cli/usage.h"
#include "events/emit.h"

namespace CommandLine {

void start(std::vector<std::string> programArguments, std::span<const Command> commands) {
    if (programArguments.empty()) usage();
    const std::string word = std::move(programArguments.front());
    programArguments.erase(programArguments.begin());
    InvocationGuard::enforce(word);

    Invocation invocation{Arguments(std::move(programArguments))};
    if (invocation.arguments.contains("--debug-texts")) {
        invocation.arguments.strip("--debug-texts");
        invocation.debugTexts = InvocationGuard::isDebug;
    }
    const auto command =
        std::find_if(commands.begin(), commands.end(), [&word](const Command& entry) { return entry.word == word; });
    if (command == commands.end()) usage();
    if (!command->stopsOnSignals) Signals::releaseStopSignals();
    command->run(invocation);
    Emit::exit(0);
}

}  // namespace CommandLine
