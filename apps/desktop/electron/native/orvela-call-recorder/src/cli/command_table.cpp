#include "cli/command_table.h"

#include <array>

#include "audio/listing_commands.h"
#include "audio/watch_command.h"
#include "capture/capture_commands.h"
#include "cli/build_info_command.h"
#include "texts_library/texts_library.h"

namespace {

// Caller and call history need ICU and SQLite, which only their library loads.
void runCaller(Invocation& invocation) {
    textsLibrary().runCaller(invocation);
}

void runHistory(Invocation& invocation) {
    textsLibrary().runHistory(invocation);
}

}  // namespace

std::span<const Command> commandTable() {
    static constexpr std::array commands{
        Command{"processes", runProcesses}, Command{"devices", runDevices},     Command{"build-info", runBuildInfo},
        Command{"watch", runWatch, true},   Command{"record", runRecord, true}, Command{"permission", runPermission},
        Command{"caller", runCaller},       Command{"history", runHistory},
    };
    return commands;
}
