#include <platform/coreaudio.h>

#include "coreaudio/audio_runtime.h"
#include "world/world.h"

namespace platform::coreaudio {

OSStatus AudioDeviceCreateIOProcIDWithBlock(AudioDeviceIOProcID* outIOProcID, AudioObjectID device,
                                            const dispatch::Queue& queue, AudioDeviceIOBlock block) {
    if (outIOProcID == nullptr || !block) return kAudio_ParamError;
    const auto failure = simulated::World::instance().now().audio.failures.statusOf(&simulated::Failures::createIOProc);
    if (failure != 0) return failure;
    auto& runtime = simulated::AudioRuntime::instance();
    if (!runtime.aggregate(device)) return kAudioHardwareBadObjectError;
    *outIOProcID = runtime.addIOProc(device, queue, std::move(block));
    return kAudioHardwareNoError;
}

OSStatus AudioDeviceDestroyIOProcID(AudioObjectID device, AudioDeviceIOProcID ioProc) {
    return simulated::AudioRuntime::instance().removeIOProc(device, ioProc) ? kAudioHardwareNoError
                                                                            : kAudioHardwareBadObjectError;
}

OSStatus AudioDeviceStart(AudioObjectID device, AudioDeviceIOProcID ioProc) {
    return simulated::AudioRuntime::instance().start(device, ioProc);
}

OSStatus AudioDeviceStop(AudioObjectID device, AudioDeviceIOProcID ioProc) {
    return simulated::AudioRuntime::instance().stop(device, ioProc);
}

}  // namespace platform::coreaudio
