#include <platform/coreaudio.h>

#include "coreaudio/audio_runtime.h"
#include "world/world.h"

namespace platform::coreaudio {

OSStatus AudioHardwareCreateAggregateDevice(const AggregateDeviceDescription& description, AudioObjectID* outDeviceID) {
    if (outDeviceID == nullptr) return kAudio_ParamError;
    const auto failure =
        simulated::World::instance().now().audio.failures.statusOf(&simulated::Failures::createAggregateDevice);
    if (failure != 0) return failure;
    if (description.uid.empty()) return kAudioHardwareIllegalOperationError;
    simulated::AggregateObject aggregate;
    aggregate.uid = description.uid;
    aggregate.name = description.name.empty() ? description.uid : description.name;
    aggregate.masterUID = description.mainSubdevice.empty() && !description.subdevices.empty()
                              ? description.subdevices.front().uid
                              : description.mainSubdevice;
    for (const auto& subdevice : description.subdevices) aggregate.subdeviceUIDs.push_back(subdevice.uid);
    for (const auto& tap : description.taps) aggregate.tapUUIDs.push_back(tap.uid);
    *outDeviceID = simulated::AudioRuntime::instance().addAggregate(std::move(aggregate));
    return kAudioHardwareNoError;
}

OSStatus AudioHardwareDestroyAggregateDevice(AudioObjectID device) {
    return simulated::AudioRuntime::instance().removeAggregate(device) ? kAudioHardwareNoError
                                                                       : kAudioHardwareBadObjectError;
}

}  // namespace platform::coreaudio
