#pragma once

// The boundary between the recorder and liborvela-recorder-texts.so, the one place ICU and SQLite are
// linked: the callers and call-history commands and the Unicode text rules they need. Only the commands
// that read callers or call history load it, so the others start without either library.
//
// The table is C++, not plain C, because the library cannot outlive its program's build anyway: it takes
// the event stream, the arguments and the simulated Mac from the program that loads it (whose symbols it
// resolves against), so both sides are always compiled from the same headers. The version still turns a
// stale copy from another build into a clear load failure.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "caller/caller_reader.h"
#include "cli/command_line.h"

inline constexpr std::uint32_t textsApiVersion = 1;
inline constexpr const char* textsApiEntryPoint = "orvela_recorder_texts_api";

struct TextsApi {
    std::uint32_t version;
    // The "caller" and "history" commands, run on the main thread as the command table runs commands.
    void (*runCaller)(Invocation& invocation);
    void (*runHistory)(Invocation& invocation);
    // CallerReader::read.
    std::optional<CallerReader::Result> (*readCaller)();
    // graphemeCount.
    std::size_t (*graphemeCount)(std::string_view utf8);
};

// The table when the library speaks `version`, else null.
extern "C" const TextsApi* orvela_recorder_texts_api(std::uint32_t version);
