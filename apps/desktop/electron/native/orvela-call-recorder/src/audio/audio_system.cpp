#include "audio/audio_system.h"

#include "audio/core_audio_query.h"
#include "events/emit.h"

namespace AudioSystem {

void requireRunning() {
    if (CoreAudioQuery::deviceListStatus() == platform::coreaudio::kAudioHardwareNotRunningError) {
        Emit::fail("audio-unavailable", "Ningún servidor de audio respondió");
    }
}

}  // namespace AudioSystem
