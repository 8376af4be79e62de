#include "command_table.h"

#include <array>

#include "frame/build_info_command.h"

std::span<const Command> commandTable() {
    static constexpr std::array commands{
        Command{"build-info", runBuildInfo},
    };
    return commands;
}
