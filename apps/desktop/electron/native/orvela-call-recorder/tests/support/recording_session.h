#pragma once

// A recording as the desktop application makes one: the desktop-app stand-in starts "record" on a world
// of the test's, writing into a fresh Application Support folder.

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "program_run.h"
#include "scratch_file.h"

class RecordingSession {
public:
    // `world` is the simulated Mac; `arguments` follow "record --output PATH".
    RecordingSession(const std::string& world, std::vector<std::string> arguments = {});

    // Application Support of the session, and the output every session records into.
    std::filesystem::path applicationSupport() const;
    std::filesystem::path output() const;

    // Starts "record" with the options and the output path given.
    RunningProgram& start(const std::vector<std::string>& recordArguments);
    RunningProgram& start() { return start(defaultArguments()); }

    // Starts another recorder of the session, beside the one `start` started, for the caller to keep.
    std::unique_ptr<RunningProgram> launch(const std::vector<std::string>& recordArguments) const;

    // Starts, waits for "started", lets it record for the time given, says "stop" and waits for the end.
    ProgramResult recordFor(std::chrono::milliseconds duration);

    // The same from the moment standard output holds `text` (or has not in 20 s), however long that takes.
    ProgramResult recordPast(std::string_view text, std::chrono::milliseconds after);

    std::vector<std::string> defaultArguments() const;

    // The next starts run with this variable set too.
    void setEnvironment(std::string name, std::string value);

    // The next start gives the program a standard-output pipe of this capacity: a reader that stops
    // reading makes it full after a few lines.
    void limitOutputPipe(int bytes) { outputPipeSize_ = bytes; }

private:
    ScratchFile world_;
    std::vector<std::string> arguments_;
    std::unique_ptr<RunningProgram> program_;
    std::vector<std::pair<std::string, std::string>> environment_;
    int outputPipeSize_ = 0;
};
