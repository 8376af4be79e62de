// A capture that never calls back: once, switch to the built-in microphone; otherwise give up without
// leaving an empty file behind.

#include "audio/core_audio_query.h"
#include "capture/recorder.h"
#include "events/emit.h"

namespace ca = platform::coreaudio;

void Recorder::abandonCapture() {
    if (levelTimer_) levelTimer_->cancel();
    levelTimer_.reset();
    stopDevice();
    teardown();
    writer_.abandon();
}

std::string Recorder::currentMicrophoneUID() const {
    if (options_.micUID) return *options_.micUID;
    const auto device = CoreAudioQuery::defaultDevice(ca::kAudioHardwarePropertyDefaultInputDevice);
    if (!device) return "";
    return CoreAudioQuery::string(*device, ca::kAudioDevicePropertyDeviceUID).value_or("");
}

void Recorder::checkStall() {
    stallTimer_.reset();
    if (stopping_ || paused_ || watch_.callbacks() != 0) return;
    const auto current = currentMicrophoneUID();
    const bool canSwitch = options_.withMicrophone && current != builtInMicrophone &&
                           CoreAudioQuery::deviceByUID(builtInMicrophone) && watch_.takeMicrophoneSwitch();
    if (!canSwitch) {
        abandonCapture();
        writer_.discard();
        Emit::event("error",
                    {{"code", "no-audio"},
                     {"message", "La captura no arranca: ni el micrófono ni el audio del sistema entregan datos"}});
        Emit::exit(1);
    }
    Emit::event("warning", {{"code", "input-stalled"},
                            {"message", "El micrófono elegido no entrega audio; se pasa al micrófono integrado"},
                            {"microphone", current}});
    abandonCapture();
    options_.micUID = builtInMicrophone;
    try {
        start();
    } catch (const std::exception& error) {
        failStart(error);
    }
}
