#pragma once

// The simulated Mac: what the stand-ins answer, read from the world file named by ORVELA_SIMULATED_MAC
// (or the embedded default world), with its phases applied by the time since the process started.

#include <platform/process_info.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/signal.h"

namespace platform::simulated {

struct Device {
    std::uint32_t id = 0;
    std::optional<std::string> uid;
    std::optional<std::string> name;
    std::optional<double> sampleRate;
    std::vector<std::uint32_t> input;   // channels of each input stream
    std::vector<std::uint32_t> output;  // channels of each output stream
    std::vector<Signal> inputSignals;   // one per input channel
    bool delivers = true;
    bool alive = true;  // false: listed, but reporting itself dead and never calling back

    std::uint32_t inputChannels() const;
};

struct Process {
    std::uint32_t objectId = 0;
    std::optional<std::int32_t> pid;
    std::optional<std::string> bundleId;
    std::optional<std::string> path;
    bool input = false;
    bool output = false;
    Signal signal;  // what it plays (on both channels) while `output` is true
};

struct Failures {
    std::int32_t createProcessTap = 0;
    std::int32_t createAggregateDevice = 0;
    std::int32_t createIOProc = 0;
    std::int32_t deviceStart = 0;
    std::optional<std::string> toneEngine;
    bool aggregateWithoutTap = false;  // aggregate devices leave their taps' channels out
    // Writes that would take an audio file's bytes past this many fail as on a full disk.
    std::optional<std::int64_t> fileWriteFailsAfterBytes;
    // No audio server answers: reads of the system object and creations of audio objects fail.
    bool hardwareNotRunning = false;

    // What an audio operation whose own failure is `operation` returns now; 0 lets it go on.
    std::int32_t statusOf(std::int32_t Failures::*operation) const;
};

struct Audio {
    std::vector<Device> devices;
    std::optional<std::string> defaultInput;
    std::optional<std::string> defaultOutput;
    std::vector<Process> processes;
    std::string systemAudioPermission = "granted";
    bool tapFirst = false;
    std::uint32_t ioBufferFrames = 512;
    Failures failures;

    // Indexes the lists for the lookups below; the loader calls it once the lists are final. Where two
    // entries share a key (a uid, a pid), the first in list order is found.
    void buildIndex();

    const Device* deviceWithId(std::uint32_t id) const;
    const Device* deviceWithUid(const std::optional<std::string>& uid) const;
    const Process* processWithObjectId(std::uint32_t objectId) const;
    const Process* processWithPid(std::int32_t pid) const;

private:
    // Positions in the lists rather than pointers, so that a copy of the state keeps a valid index.
    std::unordered_map<std::uint32_t, std::size_t> deviceById_;
    std::unordered_map<std::string, std::size_t> deviceByUid_;
    std::unordered_map<std::uint32_t, std::size_t> processByObjectId_;
    std::unordered_map<std::int32_t, std::size_t> processByPid_;
};

// The Mac at one moment: the world with the phases that have begun applied.
struct WorldState {
    foundation::NSOperatingSystemVersion macOSVersion{15, 0, 0};
    // How many times faster than real time the system answers and the process's waits on it run.
    double timeScale = 1;
    Audio audio;
    nlohmann::json accessibility;  // the world's "accessibility" section as written (null when absent)
};

class World {
public:
    // Loaded on first use. A world that cannot be read, parsed or understood is reported in one line on
    // standard error and ends the process with status 78.
    static const World& instance();

    // Reads and checks a world document; throws std::runtime_error naming the offending key.
    World(const std::string& document, std::filesystem::path folder);

    // Seconds since the process started: the clock of phases and signals.
    static double secondsSinceStart();

    // The state in force now, by the time since the process started.
    const WorldState& now() const;

    // The state in force at a time since the process started.
    const WorldState& at(std::chrono::duration<double> sinceStart) const;

    // When the first phase that begins after `seconds` since the process started begins; nothing when
    // none does.
    std::optional<double> nextPhaseAfter(double seconds) const;

    // The real time a span of the system's time takes: the span divided by the world's time scale. Spans
    // too long for the steady clock stay as long as the longest it can add.
    std::chrono::nanoseconds realTime(std::chrono::nanoseconds systemTime) const;

    // No object of any phase has an identifier above this one.
    std::uint32_t largestObjectId() const { return largestObjectId_; }

private:
    struct Phase {
        double at;
        WorldState state;
    };
    std::vector<Phase>::const_iterator firstPhaseAfter(double seconds) const;

    std::vector<Phase> phases_;  // by start time; the first starts at 0
    std::uint32_t largestObjectId_ = 1;
};

}  // namespace platform::simulated
