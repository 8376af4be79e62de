#pragma once

// An application of the server's: a pw-cat process that plays a file (or records into one) until it ends
// or is stopped, with a node of a name of its own. By default the session manager links it as it links any
// application (to the default sink or source); without autoconnect the test links it where it wants.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "program_run.h"

class AudioClient {
public:
    enum class Mode { playback, record };

    struct Options {
        bool autoconnect = true;
        // The program to run instead of pw-cat: a copy of it under another name is another application.
        std::filesystem::path program;
    };

    AudioClient(Mode mode, const std::filesystem::path& file, Options options);
    AudioClient(Mode mode, const std::filesystem::path& file) : AudioClient(mode, file, Options{}) {}
    ~AudioClient();
    AudioClient(const AudioClient&) = delete;
    AudioClient& operator=(const AudioClient&) = delete;

    pid_t pid() const { return program_->pid(); }
    const std::string& nodeName() const { return nodeName_; }

    // Links the mono output to the node's mono input (a microphone's "input_MONO"), once both are there.
    // Throws std::runtime_error when that does not happen within 20 s.
    void linkInto(std::string_view node);

    // Whether the node reaches the state ("running", ...) within 20 s.
    bool waitForState(std::string_view state) const;

    // Ends the process and waits for it, and for its node to leave the server (at most 20 s).
    void stop();

private:
    bool nodeListed() const;

    std::string nodeName_;
    std::unique_ptr<RunningProgram> program_;
    bool stopped_ = false;
};
