// A capture that never calls back: once, switch to the built-in microphone; otherwise give up without
// leaving an empty file behind.

#include <filesystem>

#include "audio/core_audio_query.h"
#include "capture/recorder.h"
#include "frame/emit.h"

namespace ca = platform::coreaudio;
namespace dispatch = platform::dispatch;

namespace {

constexpr const char* builtInMicrophone = "BuiltInMicrophoneDevice";

}  // namespace

void Recorder::abandonCapture() {
    if (levelTimer_) levelTimer_->cancel();
    levelTimer_.reset();
    stopDevice();
    teardown();
    writerQueue_.sync([this] { file_.reset(); });
    std::error_code ignored;
    std::filesystem::remove(options_.output, ignored);
}

void Recorder::checkStall() {
    stallTimer_.reset();
    if (stopping_ || paused_ || callbacks_ != 0) return;
    std::string current = options_.micUID.value_or("");
    if (!options_.micUID) {
        if (const auto device = CoreAudioQuery::defaultDevice(ca::kAudioHardwarePropertyDefaultInputDevice)) {
            current = CoreAudioQuery::string(*device, ca::kAudioDevicePropertyDeviceUID).value_or("");
        }
    }
    const bool canSwitch = options_.withMicrophone && !fallbackAttempted_ && current != builtInMicrophone &&
                           CoreAudioQuery::deviceByUID(builtInMicrophone);
    if (!canSwitch) {
        abandonCapture();
        Emit::event("error",
                    {{"code", "no-audio"},
                     {"message", "La captura no arranca: ni el micrófono ni el audio del sistema entregan datos"}});
        dispatch::exitProcess(1);
    }
    fallbackAttempted_ = true;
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
