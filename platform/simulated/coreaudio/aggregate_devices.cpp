#include <platform/coreaudio.h>

#include "coreaudio/audio_runtime.h"
#include "world/world.h"

namespace platform::coreaudio {
namespace {

std::optional<std::string> textAt(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// The "uid" of every entry of a list of {"uid": ...} maps; nothing when the list is malformed.
std::optional<std::vector<std::string>> uidsAt(const nlohmann::json& object, const char* key) {
    std::vector<std::string> uids;
    const auto found = object.find(key);
    if (found == object.end()) return uids;
    if (!found->is_array()) return std::nullopt;
    for (const auto& entry : *found) {
        if (!entry.is_object()) return std::nullopt;
        const auto uid = textAt(entry, "uid");
        if (!uid) return std::nullopt;
        uids.push_back(*uid);
    }
    return uids;
}

}  // namespace

OSStatus AudioHardwareCreateAggregateDevice(const nlohmann::json& description, AudioObjectID* outDeviceID) {
    if (outDeviceID == nullptr || !description.is_object()) return kAudio_ParamError;
    const auto failure = simulated::World::instance().now().audio.failures.createAggregateDevice;
    if (failure != 0) return failure;
    simulated::AggregateObject aggregate;
    const auto uid = textAt(description, "uid");
    const auto subdevices = uidsAt(description, "subdevices");
    const auto taps = uidsAt(description, "taps");
    if (!uid || uid->empty() || !subdevices || !taps) return kAudioHardwareIllegalOperationError;
    aggregate.uid = *uid;
    aggregate.name = textAt(description, "name").value_or(*uid);
    aggregate.masterUID = textAt(description, "master").value_or(subdevices->empty() ? "" : subdevices->front());
    aggregate.subdeviceUIDs = *subdevices;
    aggregate.tapUUIDs = *taps;
    *outDeviceID = simulated::AudioRuntime::instance().addAggregate(std::move(aggregate));
    return kAudioHardwareNoError;
}

OSStatus AudioHardwareDestroyAggregateDevice(AudioObjectID device) {
    return simulated::AudioRuntime::instance().removeAggregate(device) ? kAudioHardwareNoError
                                                                       : kAudioHardwareBadObjectError;
}

}  // namespace platform::coreaudio
