#pragma once

#include "cli/command_line.h"

// "watch [--all] [--interval-ms N]": runs the call watcher until it is told to stop.
[[noreturn]] void runWatch(Invocation& invocation);
