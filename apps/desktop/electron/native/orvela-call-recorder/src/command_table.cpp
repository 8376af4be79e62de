#include "command_table.h"

#include <array>

#include "audio/listing_commands.h"
#include "capture/record_command.h"
#include "frame/build_info_command.h"

std::span<const Command> commandTable() {
    static constexpr std::array commands{
        Command{"processes", runProcesses},
        Command{"devices", runDevices},
        Command{"record", runRecord},
        Command{"build-info", runBuildInfo},
    };
    return commands;
}
