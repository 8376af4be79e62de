// Process taps, aggregate devices and IO procedures: what the seam asks for, kept by AudioObjects.

#include <platform/coreaudio.h>

#include <algorithm>

#include "coreaudio/audio_objects.h"
#include "server/connection.h"

namespace platform::coreaudio {
namespace {

bool serverUp() {
    auto& connection = pipewire::Connection::instance();
    const pipewire::Connection::Lock lock(connection);
    return connection.up();
}

}  // namespace

OSStatus AudioHardwareCreateProcessTap(const CATapDescription& description, AudioObjectID* outTapID) {
    if (outTapID == nullptr) return kAudio_ParamError;
    if (!serverUp()) return kAudioHardwareNotRunningError;
    *outTapID = pipewire::AudioObjects::instance().addTap(description);
    return kAudioHardwareNoError;
}

OSStatus AudioHardwareDestroyProcessTap(AudioObjectID tap) {
    return pipewire::AudioObjects::instance().removeTap(tap) ? kAudioHardwareNoError : kAudioHardwareBadObjectError;
}

OSStatus AudioHardwareCreateAggregateDevice(const AggregateDeviceDescription& description, AudioObjectID* outDeviceID) {
    if (outDeviceID == nullptr) return kAudio_ParamError;
    if (description.uid.empty()) return kAudioHardwareIllegalOperationError;
    if (!serverUp()) return kAudioHardwareNotRunningError;
    pipewire::AggregateObject aggregate;
    aggregate.uid = description.uid;
    aggregate.name = description.name.empty() ? description.uid : description.name;
    for (const auto& subdevice : description.subdevices) {
        if (std::find(aggregate.subdeviceUIDs.begin(), aggregate.subdeviceUIDs.end(), subdevice.uid) ==
            aggregate.subdeviceUIDs.end()) {
            aggregate.subdeviceUIDs.push_back(subdevice.uid);
        }
    }
    for (const auto& tap : description.taps) aggregate.tapUUIDs.push_back(tap.uid);
    *outDeviceID = pipewire::AudioObjects::instance().addAggregate(std::move(aggregate));
    return kAudioHardwareNoError;
}

OSStatus AudioHardwareDestroyAggregateDevice(AudioObjectID device) {
    return pipewire::AudioObjects::instance().removeAggregate(device) ? kAudioHardwareNoError
                                                                      : kAudioHardwareBadObjectError;
}

OSStatus AudioDeviceCreateIOProcIDWithBlock(AudioDeviceIOProcID* outIOProcID, AudioObjectID device,
                                            const dispatch::Queue& queue, AudioDeviceIOBlock block) {
    if (outIOProcID == nullptr || !block) return kAudio_ParamError;
    auto& objects = pipewire::AudioObjects::instance();
    if (!objects.aggregate(device)) return kAudioHardwareBadObjectError;
    *outIOProcID = objects.addIOProc(device, queue, std::move(block));
    return kAudioHardwareNoError;
}

OSStatus AudioDeviceDestroyIOProcID(AudioObjectID device, AudioDeviceIOProcID ioProc) {
    return pipewire::AudioObjects::instance().removeIOProc(device, ioProc) ? kAudioHardwareNoError
                                                                           : kAudioHardwareBadObjectError;
}

OSStatus AudioDeviceStart(AudioObjectID device, AudioDeviceIOProcID ioProc) {
    return pipewire::AudioObjects::instance().start(device, ioProc);
}

OSStatus AudioDeviceStop(AudioObjectID device, AudioDeviceIOProcID ioProc) {
    return pipewire::AudioObjects::instance().stop(device, ioProc);
}

}  // namespace platform::coreaudio
