#include "world.h"

#include <platform/coreaudio.h>
#include <platform/dispatch.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "default_world.h"
#include "document.h"
#include "world_fields.h"

namespace platform::simulated {
namespace {

// Taken when the platform library is loaded (in a program, before main; in Node, with the first module
// that links it): phases count from here.
const auto processStart = std::chrono::steady_clock::now();

// Bounds that keep one IO cycle's buffers to a reasonable size; real devices stay far below both.
constexpr std::uint64_t maximumInputChannels = 1024;
constexpr std::uint32_t maximumIOBufferFrames = 65536;

std::string indexed(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// The folder of the world file, against which the files it names are found.
struct Context {
    std::filesystem::path folder;
};

std::vector<Signal> parseInputSignals(const WorldFields& fields, std::uint32_t channels, const Context& context) {
    const auto& value = fields.raw("signal");
    if (!value.is_array())
        return std::vector<Signal>(channels, Signal::parse(value, context.folder, fields.pathOf("signal")));
    if (value.size() != channels) {
        throw std::runtime_error(fields.pathOf("signal") + ": expected one signal per input channel (" +
                                 std::to_string(channels) + ")");
    }
    std::vector<Signal> signals;
    for (std::size_t i = 0; i < value.size(); ++i) {
        signals.push_back(Signal::parse(value[i], context.folder, indexed(fields.pathOf("signal"), i)));
    }
    return signals;
}

// A device may report a rate of 0, as a real one can; below that the number means nothing.
std::optional<double> parseSampleRate(const WorldFields& fields) {
    const auto rate = fields.number("sampleRate");
    if (rate && *rate < 0) throw std::runtime_error(fields.pathOf("sampleRate") + ": expected 0 Hz or more");
    return rate;
}

// Every input channel gets a signal and a share of each IO buffer, so their total is bounded (and never
// wraps round). Streams of 0 channels are allowed: a real device can report them.
std::vector<std::uint32_t> parseInputStreams(const WorldFields& fields) {
    auto streams = fields.uint32List("input").value_or(std::vector<std::uint32_t>{});
    std::uint64_t total = 0;
    for (const auto channels : streams) total += channels;
    if (total > maximumInputChannels) {
        throw std::runtime_error(fields.pathOf("input") + ": expected at most " + std::to_string(maximumInputChannels) +
                                 " channels in all");
    }
    return streams;
}

Device parseDevice(const nlohmann::json& value, const std::string& path, const Context& context) {
    const WorldFields fields(value, path,
                             {"id", "uid", "name", "input", "output", "sampleRate", "signal", "delivers", "alive"});
    Device device;
    device.id = fields.requiredUint32("id");
    device.uid = fields.text("uid");
    device.name = fields.text("name");
    device.sampleRate = parseSampleRate(fields);
    device.input = parseInputStreams(fields);
    device.output = fields.uint32List("output").value_or(std::vector<std::uint32_t>{});
    device.inputSignals = parseInputSignals(fields, device.inputChannels(), context);
    device.delivers = fields.boolean("delivers").value_or(true);
    device.alive = fields.boolean("alive").value_or(true);
    return device;
}

Process parseProcess(const nlohmann::json& value, const std::string& path, const Context& context) {
    const WorldFields fields(value, path, {"objectId", "pid", "bundleId", "path", "input", "output", "signal"});
    Process process;
    process.objectId = fields.requiredUint32("objectId");
    process.pid = fields.int32("pid");
    process.bundleId = fields.text("bundleId");
    process.path = fields.text("path");
    process.input = fields.boolean("input").value_or(false);
    process.output = fields.boolean("output").value_or(false);
    process.signal = Signal::parse(fields.raw("signal"), context.folder, fields.pathOf("signal"));
    return process;
}

std::optional<std::int64_t> byteCount(const WorldFields& fields, std::string_view key) {
    if (!fields.has(key)) return std::nullopt;
    const auto& value = fields.raw(key);
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
        throw std::runtime_error(fields.pathOf(key) + ": expected a byte count, 0 or more");
    return value.get<std::int64_t>();
}

Failures parseFailures(const nlohmann::json& value, const std::string& path) {
    const WorldFields fields(value, path,
                             {"createProcessTap", "createAggregateDevice", "createIOProc", "deviceStart", "toneEngine",
                              "aggregateWithoutTap", "fileWriteFailsAfterBytes", "hardwareNotRunning"});
    return {fields.int32("createProcessTap").value_or(0),
            fields.int32("createAggregateDevice").value_or(0),
            fields.int32("createIOProc").value_or(0),
            fields.int32("deviceStart").value_or(0),
            fields.text("toneEngine"),
            fields.boolean("aggregateWithoutTap").value_or(false),
            byteCount(fields, "fileWriteFailsAfterBytes"),
            fields.boolean("hardwareNotRunning").value_or(false)};
}

template <typename Entry>
std::vector<Entry> parseList(const WorldFields& fields, std::string_view key, const Context& context,
                             Entry (*parse)(const nlohmann::json&, const std::string&, const Context&)) {
    std::vector<Entry> entries;
    if (!fields.has(key)) return entries;
    const auto& list = fields.raw(key);
    if (!list.is_array()) throw std::runtime_error(fields.pathOf(key) + ": expected a list");
    for (std::size_t i = 0; i < list.size(); ++i)
        entries.push_back(parse(list[i], indexed(fields.pathOf(key), i), context));
    return entries;
}

// Object identifiers name one object each, devices and processes alike; the system object is 1.
void checkObjectIds(const Audio& audio) {
    std::set<std::uint32_t> seen{0, 1};
    const auto claim = [&seen](std::uint32_t id, const std::string& what) {
        if (!seen.insert(id).second) {
            throw std::runtime_error(what + ": object identifier " + std::to_string(id) + " is taken");
        }
    };
    for (std::size_t i = 0; i < audio.devices.size(); ++i) claim(audio.devices[i].id, indexed("audio.devices", i));
    for (std::size_t i = 0; i < audio.processes.size(); ++i) {
        claim(audio.processes[i].objectId, indexed("audio.processes", i));
    }
}

Audio parseAudio(const nlohmann::json& value, const Context& context) {
    const WorldFields fields(value, "audio",
                             {"devices", "defaultInput", "defaultOutput", "processes", "systemAudioPermission",
                              "tapFirst", "ioBufferFrames", "failures"});
    Audio audio;
    audio.devices = parseList(fields, "devices", context, parseDevice);
    audio.defaultInput = fields.text("defaultInput");
    audio.defaultOutput = fields.text("defaultOutput");
    audio.processes = parseList(fields, "processes", context, parseProcess);
    audio.systemAudioPermission = fields.text("systemAudioPermission").value_or("granted");
    if (audio.systemAudioPermission != "granted" && audio.systemAudioPermission != "silent") {
        throw std::runtime_error("audio.systemAudioPermission: expected \"granted\" or \"silent\"");
    }
    audio.tapFirst = fields.boolean("tapFirst").value_or(false);
    audio.ioBufferFrames = fields.uint32("ioBufferFrames").value_or(512);
    if (audio.ioBufferFrames == 0 || audio.ioBufferFrames > maximumIOBufferFrames) {
        throw std::runtime_error("audio.ioBufferFrames: expected 1 to " + std::to_string(maximumIOBufferFrames));
    }
    if (fields.has("failures")) audio.failures = parseFailures(fields.raw("failures"), "audio.failures");
    checkObjectIds(audio);
    audio.buildIndex();
    return audio;
}

// Applications are checked; their windows' elements are read as they are, whatever they hold.
void checkAccessibility(const nlohmann::json& value) {
    const WorldFields fields(value, "accessibility", {"trusted", "applications"});
    fields.boolean("trusted");
    if (!fields.has("applications")) return;
    const auto& applications = fields.raw("applications");
    if (!applications.is_array()) throw std::runtime_error("accessibility.applications: expected a list");
    for (std::size_t i = 0; i < applications.size(); ++i) {
        const WorldFields application(applications[i], indexed("accessibility.applications", i),
                                      {"bundleId", "pid", "windows"});
        application.text("bundleId");
        application.int32("pid");
    }
}

// A version as the system writes it ("14", "13.6", "15.0.1"): one to three dot-separated decimal numbers of at
// most 9 digits each, the missing ones 0. Nothing for any other text (a sign, a space, an empty part).
std::optional<foundation::NSOperatingSystemVersion> parseSystemVersion(std::string_view text) {
    std::array<std::int64_t, 3> parts{};
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const auto dot = std::min(text.find('.', start), text.size());
        const auto digits = text.substr(start, dot - start);
        const bool decimal =
            !digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (!decimal || count == parts.size()) return std::nullopt;
        std::from_chars(digits.data(), digits.data() + digits.size(), parts[count++]);
        if (dot == text.size()) break;
        start = dot + 1;
    }
    return foundation::NSOperatingSystemVersion{parts[0], parts[1], parts[2]};
}

WorldState parseState(const nlohmann::json& document, const Context& context) {
    const WorldFields fields(document, "", {"system", "audio", "accessibility", "phases"});
    WorldState state;
    if (fields.has("system")) {
        const WorldFields system(fields.raw("system"), "system", {"macOSVersion", "timeScale"});
        const auto text = system.text("macOSVersion");
        if (const auto scale = system.number("timeScale")) {
            if (!(*scale >= 1 && *scale <= 10000))
                throw std::runtime_error("system.timeScale: expected a number from 1 to 10000");
            state.timeScale = *scale;
        }
        if (text) {
            const auto version = parseSystemVersion(*text);
            if (!version) throw std::runtime_error("system.macOSVersion: expected a version such as \"14.0\"");
            state.macOSVersion = *version;
        }
    }
    state.audio = parseAudio(fields.has("audio") ? fields.raw("audio") : nlohmann::json::object(), context);
    state.accessibility = fields.raw("accessibility");
    if (fields.has("accessibility")) checkAccessibility(state.accessibility);
    return state;
}

struct PhaseChange {
    double at;
    nlohmann::json audio;
    nlohmann::json accessibility;
};

std::vector<PhaseChange> parsePhases(const nlohmann::json& document) {
    std::vector<PhaseChange> changes;
    const auto found = document.find("phases");
    if (found == document.end() || found->is_null()) return changes;
    if (!found->is_array()) throw std::runtime_error("phases: expected a list");
    for (std::size_t i = 0; i < found->size(); ++i) {
        const auto path = indexed("phases", i);
        const WorldFields fields((*found)[i], path, {"at", "audio", "accessibility"});
        const auto at = fields.number("at");
        if (!at || *at < 0) throw std::runtime_error(path + ".at: expected seconds, 0 or more");
        for (const char* section : {"audio", "accessibility"}) {
            if (fields.has(section) && !fields.raw(section).is_object()) {
                throw std::runtime_error(fields.pathOf(section) + ": expected an object");
            }
        }
        changes.push_back({*at, fields.raw("audio"), fields.raw("accessibility")});
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const PhaseChange& a, const PhaseChange& b) { return a.at < b.at; });
    return changes;
}

void applySection(nlohmann::json& document, const char* section, const nlohmann::json& change) {
    if (change.is_null()) return;
    auto& target = document[section];
    if (!target.is_object()) target = nlohmann::json::object();
    for (const auto& [key, value] : change.items()) target[key] = value;
}

std::string readFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot be read: " + std::generic_category().message(errno));
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

World load() {
    const char* path = std::getenv("ORVELA_SIMULATED_MAC");
    if (path == nullptr || *path == '\0') return World(std::string(defaultWorld), std::filesystem::current_path());
    try {
        const auto folder = std::filesystem::absolute(path).parent_path();
        return World(readFile(path), folder);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string(path) + ": " + error.what());
    }
}

std::uint32_t largestObjectIdOf(const Audio& audio) {
    std::uint32_t largest = 1;
    for (const auto& device : audio.devices) largest = std::max(largest, device.id);
    for (const auto& process : audio.processes) largest = std::max(largest, process.objectId);
    return largest;
}

}  // namespace

World::World(const std::string& document, std::filesystem::path folder) {
    const Context context{std::move(folder)};
    auto parsed = parseDocument(document);
    phases_.push_back({0.0, parseState(parsed, context)});
    for (const auto& change : parsePhases(parsed)) {
        applySection(parsed, "audio", change.audio);
        applySection(parsed, "accessibility", change.accessibility);
        try {
            phases_.push_back({change.at, parseState(parsed, context)});
        } catch (const std::exception& error) {
            std::ostringstream message;
            message << "from the phase at " << change.at << " s: " << error.what();
            throw std::runtime_error(message.str());
        }
    }
    for (const auto& phase : phases_)
        largestObjectId_ = std::max(largestObjectId_, largestObjectIdOf(phase.state.audio));
}

const World& World::instance() {
    static const World world = [] {
        try {
            return load();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "simulated Mac: %s\n", error.what());
            dispatch::exitProcess(78);
        }
    }();
    return world;
}

double World::secondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

std::chrono::nanoseconds World::realTime(std::chrono::nanoseconds systemTime) const {
    constexpr std::chrono::nanoseconds longest = std::chrono::years(100);
    const auto scale = phases_.front().state.timeScale;
    if (systemTime >= longest) return longest;
    return std::chrono::nanoseconds(static_cast<std::int64_t>(static_cast<double>(systemTime.count()) / scale));
}

const WorldState& World::now() const {
    // A world without phases is the same at every moment, so the clock need not be read.
    if (phases_.size() == 1) return phases_.front().state;
    return at(std::chrono::duration<double>(secondsSinceStart()));
}

const WorldState& World::at(std::chrono::duration<double> sinceStart) const {
    return std::prev(firstPhaseAfter(sinceStart.count()))->state;
}

std::optional<double> World::nextPhaseAfter(double seconds) const {
    const auto later = firstPhaseAfter(seconds);
    if (later == phases_.end()) return std::nullopt;
    return later->at;
}

std::vector<World::Phase>::const_iterator World::firstPhaseAfter(double seconds) const {
    return std::upper_bound(phases_.begin(), phases_.end(), seconds,
                            [](double time, const Phase& phase) { return time < phase.at; });
}

std::uint32_t Device::inputChannels() const {
    std::uint32_t total = 0;
    for (const auto channels : input) total += channels;
    return total;
}

std::int32_t Failures::statusOf(std::int32_t Failures::*operation) const {
    return hardwareNotRunning ? coreaudio::kAudioHardwareNotRunningError : this->*operation;
}

namespace {

template <typename Key, typename Value>
const Value* entryAt(const std::unordered_map<Key, std::size_t>& index, const Key& key,
                     const std::vector<Value>& list) {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &list[found->second];
}

}  // namespace

void Audio::buildIndex() {
    // emplace keeps the first entry of a key, as a search in list order would find it.
    for (std::size_t i = 0; i < devices.size(); ++i) {
        deviceById_.emplace(devices[i].id, i);
        if (devices[i].uid) deviceByUid_.emplace(*devices[i].uid, i);
    }
    for (std::size_t i = 0; i < processes.size(); ++i) {
        processByObjectId_.emplace(processes[i].objectId, i);
        if (processes[i].pid) processByPid_.emplace(*processes[i].pid, i);
    }
}

const Device* Audio::deviceWithId(std::uint32_t id) const {
    return entryAt(deviceById_, id, devices);
}

const Device* Audio::deviceWithUid(const std::optional<std::string>& uid) const {
    return uid ? entryAt(deviceByUid_, *uid, devices) : nullptr;
}

const Process* Audio::processWithObjectId(std::uint32_t objectId) const {
    return entryAt(processByObjectId_, objectId, processes);
}

const Process* Audio::processWithPid(std::int32_t pid) const {
    return entryAt(processByPid_, pid, processes);
}

}  // namespace platform::simulated
