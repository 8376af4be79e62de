// The system's device notices during a recording. A graph whose microphone or output device has gone is
// rebuilt at once into the same file, on the built-in microphone in place of a microphone that went (the
// one in use stays when only the output went) and the current default output. Every such change gets its
// rebuild: each is a device that really left, so a recording that outlives two unplugged headsets goes on.
// A device that dies without a notice is left to the capture check.

#include "capture/recorder.h"
#include "events/emit.h"

namespace ca = platform::coreaudio;

void Recorder::watchDevices(const CaptureInfo& info) {
    const std::weak_ptr<Recorder> weak = shared_from_this();
    const auto changed = [weak] {
        if (const auto recorder = weak.lock()) recorder->devicesChanged();
    };
    const auto status = devices_.watch({info.micDevice, info.micUID, info.outputDevice}, changed);
    if (status != ca::kAudioHardwareNoError) {
        Emit::debug("[record] No se pueden seguir los cambios de dispositivos (estado " + std::to_string(status) +
                    "); un dispositivo que se vaya se notará al quedar en silencio");
    }
    platform::dispatch::Queue::main().async(changed);
}

void Recorder::devicesChanged() {
    if (stopping_ || paused_ || !graph_.registered()) return;
    const bool microphoneGone = devices_.microphoneGone();
    if (!microphoneGone && !devices_.outputGone()) return;
    const std::string microphone = microphoneGone ? builtInMicrophone : devices_.microphoneUID();
    loseGraph();
    recoverCapture(microphone);
}
