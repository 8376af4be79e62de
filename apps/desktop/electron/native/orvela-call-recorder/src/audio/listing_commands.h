#pragma once

#include "cli/command_line.h"

// Each ends with "error" "audio-unavailable" instead when no audio server answers.

// "processes": one event listing the audio client processes.
void runProcesses(Invocation& invocation);

// "devices": one event listing the input devices.
void runDevices(Invocation& invocation);
