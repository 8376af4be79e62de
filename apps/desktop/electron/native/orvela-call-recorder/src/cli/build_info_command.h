#pragma once

#include "cli/command_line.h"

// "build-info": one event telling whether this is a debug build.
void runBuildInfo(Invocation& invocation);
