// The simulated Mac's world file as any bytes: the loader either refuses it with an error, which the
// stand-in turns into status 78, or gives a world whose every phase can be asked about and whose every
// signal can be played.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "world/document.h"
#include "world/world.h"

namespace {

using platform::simulated::World;

// Signals read from files are decoded by FFmpeg when the world loads; they are the media library's
// inputs, not the loader's, and a path such as /dev/zero would never end.
bool namesAFile(const nlohmann::json& value) {
    if (value.is_object() && value.contains("file")) return true;
    if (!value.is_structured()) return false;
    for (const auto& entry : value) {
        if (namesAFile(entry)) return true;
    }
    return false;
}

constexpr std::array<double, 5> moments = {0.0, 0.25, 2.5, 1e6, 1e300};

void play(const platform::simulated::WorldState& state) {
    for (const auto& device : state.audio.devices) {
        for (const auto& signal : device.inputSignals) {
            for (const auto seconds : moments) signal.at(seconds);
        }
    }
    for (const auto& process : state.audio.processes) {
        for (const auto seconds : moments) process.signal.at(seconds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string document(reinterpret_cast<const char*>(data), size);
    try {
        if (namesAFile(platform::simulated::parseDocument(document))) return 0;
    } catch (const std::exception&) {
        // Not a document: the loader is still given it, to refuse.
    }
    try {
        const World world(document, std::filesystem::temp_directory_path());
        for (const auto seconds : moments) play(world.at(std::chrono::duration<double>(seconds)));
    } catch (const std::exception&) {
        // A refusal, as the stand-in reports it.
    }
    return 0;
}
