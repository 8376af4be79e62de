#include <platform/coreaudio.h>

#include "coreaudio/audio_runtime.h"
#include "world/world.h"

namespace platform::coreaudio {

OSStatus AudioHardwareCreateProcessTap(const CATapDescription& description, AudioObjectID* outTapID) {
    if (outTapID == nullptr) return kAudio_ParamError;
    const auto failure =
        simulated::World::instance().now().audio.failures.statusOf(&simulated::Failures::createProcessTap);
    if (failure != 0) return failure;
    *outTapID = simulated::AudioRuntime::instance().addTap(description);
    return kAudioHardwareNoError;
}

OSStatus AudioHardwareDestroyProcessTap(AudioObjectID tap) {
    return simulated::AudioRuntime::instance().removeTap(tap) ? kAudioHardwareNoError : kAudioHardwareBadObjectError;
}

}  // namespace platform::coreaudio
