#pragma once

#include <string>

// What a usage error writes on standard error, line break included.
inline const std::string expectedUsageText =
    "Uso: orvela-call-recorder <processes|devices|watch|record|permission|caller|history|build-info> [opciones]\n"
    "  watch [--all] [--interval-ms N]\n"
    "  record --output ruta.m4a [--mic-uid UID] [--exclude-pid PID]... [--max-seconds N] [--bitrate N] "
    "[--follow-telephony]\n"
    "  history --since SEGUNDOS [--until SEGUNDOS] | history --probe\n";
