#pragma once

// The widget host run as a program, as people and the desktop application's tests run it: in a scratch
// world of its own (data and runtime folders, time zone), with the widget extension the build made.

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace widget_host::testing {

struct Finished {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// A scratch world for the host: XDG_DATA_HOME (where the widget's group container is) and XDG_RUNTIME_DIR
// (where the reload socket goes) in a scratch folder, and the device in UTC unless a test says otherwise.
class HostWorld {
public:
    HostWorld();

    const std::filesystem::path& folder() const { return scratch_.path(); }
    std::filesystem::path socketPath() const;

    // Writes the snapshot the desktop application leaves for the widget.
    void writeSnapshot(const std::string& contents) const;

    // Runs `widget-host ARGUMENTS...` to its end.
    Finished run(const std::vector<std::string>& arguments) const;

    // Runs `widget-host timeline|snapshot|placeholder ARGUMENTS...` and reads its JSON document.
    nlohmann::json document(const std::vector<std::string>& arguments) const;

    std::string timeZone = "UTC";
    std::vector<std::string> extraEnvironment;  // further "NAME=value" for the host's environment

private:
    friend class RunningHost;
    std::vector<std::string> environment() const;
    ScratchFolder scratch_;
};

// A host left running (serve), its standard output read line by line. Ended by SIGKILL if still running
// when the object goes.
class RunningHost {
public:
    RunningHost(const HostWorld& world, const std::vector<std::string>& arguments);
    ~RunningHost();
    RunningHost(const RunningHost&) = delete;
    RunningHost& operator=(const RunningHost&) = delete;

    // The next line of its standard output, or nothing when none came within `within` or the output ended.
    std::optional<std::string> nextLine(std::chrono::seconds within);

    // Sends `signal` and waits for the end: the exit status, or 128 + the signal that ended it.
    int stop(int signal);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

}  // namespace widget_host::testing
