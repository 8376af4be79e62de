#include "coreaudio/property_access.h"

namespace platform::coreaudio {

bool AudioObjectHasProperty(AudioObjectID object, const AudioObjectPropertyAddress* address) {
    return address != nullptr && audio::currentAnswer(object, *address).status == kAudioHardwareNoError;
}

OSStatus AudioObjectGetPropertyDataSize(AudioObjectID object, const AudioObjectPropertyAddress* address, std::uint32_t,
                                        const void*, std::uint32_t* outDataSize) {
    if (address == nullptr || outDataSize == nullptr) return kAudio_ParamError;
    const auto answer = audio::currentAnswer(object, *address);
    if (answer.status != kAudioHardwareNoError) return answer.status;
    *outDataSize = audio::byteSize(answer.value);
    return kAudioHardwareNoError;
}

OSStatus AudioObjectGetPropertyData(AudioObjectID object, const AudioObjectPropertyAddress* address, std::uint32_t,
                                    const void*, std::uint32_t* ioDataSize, void* outData) {
    if (address == nullptr || ioDataSize == nullptr || outData == nullptr) return kAudio_ParamError;
    const auto answer = audio::currentAnswer(object, *address);
    if (answer.status != kAudioHardwareNoError) return answer.status;
    return audio::writeValue(answer.value, ioDataSize, outData);
}

}  // namespace platform::coreaudio
