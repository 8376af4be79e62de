#pragma once

#include <span>

#include "cli/command_line.h"

// Every command of the recorder, in the order they are matched.
std::span<const Command> commandTable();
