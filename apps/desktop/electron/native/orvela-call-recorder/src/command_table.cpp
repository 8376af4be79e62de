#include "command_table.h"

#include <array>

#include "audio/listing_commands.h"
#include "audio/watch_command.h"
#include "caller/caller_command.h"
#include "caller/history_command.h"
#include "capture/capture_commands.h"
#include "frame/build_info_command.h"

std::span<const Command> commandTable() {
    static constexpr std::array commands{
        Command{"processes", runProcesses}, Command{"devices", runDevices},     Command{"build-info", runBuildInfo},
        Command{"watch", runWatch, true},   Command{"record", runRecord, true}, Command{"permission", runPermission},
        Command{"caller", runCaller},       Command{"history", runHistory},
    };
    return commands;
}
