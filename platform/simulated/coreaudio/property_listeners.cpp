#include <platform/coreaudio.h>

#include "coreaudio/listener_registry.h"

namespace platform::coreaudio {

OSStatus AudioObjectAddPropertyListenerBlock(AudioObjectID object, const AudioObjectPropertyAddress* address,
                                             const dispatch::Queue& queue, AudioObjectPropertyListenerBlock block,
                                             AudioObjectPropertyListenerID* outListener) {
    if (address == nullptr || !block || outListener == nullptr) return kAudio_ParamError;
    return simulated::ListenerRegistry::instance().add(object, *address, queue, std::move(block), outListener);
}

OSStatus AudioObjectRemovePropertyListenerBlock(AudioObjectID object, const AudioObjectPropertyAddress* address,
                                                const dispatch::Queue& queue, AudioObjectPropertyListenerID listener) {
    if (address == nullptr) return kAudio_ParamError;
    return simulated::ListenerRegistry::instance().remove(object, *address, queue, listener);
}

}  // namespace platform::coreaudio
