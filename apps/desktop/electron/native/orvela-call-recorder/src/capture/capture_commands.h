#pragma once

#include "cli/command_line.h"

// "record": checks the output path, reads the options, makes sure an audio server answers and runs the recording
// until it is stopped.
[[noreturn]] void runRecord(Invocation& invocation);

// "permission": probes the system-audio recording permission and reports it.
[[noreturn]] void runPermission(Invocation& invocation);
