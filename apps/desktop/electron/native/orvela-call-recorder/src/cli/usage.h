#pragma once

#include <string_view>

inline constexpr std::string_view usageText =
    "Uso: orvela-call-recorder <processes|devices|watch|record|permission|caller|history|build-info> [opciones]\n"
    "  watch [--all] [--interval-ms N]\n"
    "  record --output ruta.m4a [--mic-uid UID] [--exclude-pid PID]... [--max-seconds N] [--bitrate N] "
    "[--follow-telephony]\n"
    "  history --since SEGUNDOS [--until SEGUNDOS] | history --probe";

// Writes the usage text to standard error and ends the process with status 2.
[[noreturn]] void usage();
