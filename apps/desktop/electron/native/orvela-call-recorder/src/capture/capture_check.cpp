// Watching a running capture. One that stops calling back once it has run (a microphone unplugged, an
// output device gone): the graph is rebuilt once on the built-in microphone and the current default output,
// into the same file; after that, the recording ends with what it holds rather than run on recording
// nothing. One whose system side is exact silence through a call is told to the application.

#include "audio/telephony.h"
#include "capture/recorder.h"
#include "events/emit.h"

void Recorder::checkCapture() {
    // While paused there is no graph to hear from.
    if (stopping_ || paused_ || !graph_.registered()) return;
    const auto now = std::chrono::steady_clock::now();
    reportSystemSide(now);
    // Before the first callback the stall check decides.
    if (!watch_.lost(now)) return;
    Emit::event("warning", {{"code", "capture-lost"},
                            {"message", "La captura se ha interrumpido; se sigue con el micrófono integrado"},
                            {"microphone", currentMicrophoneUID()}});
    if (!watch_.takeRebuild()) {
        stop("capture-lost");
        return;
    }
    recoverCapture();
}

void Recorder::reportSystemSide(TimePoint now) {
    switch (systemSilence_.check(now, Telephony::callAppPlaying)) {
        case SystemAudioSilence::Change::silent:
            Emit::event("warning", {{"code", "system-audio-silent"},
                                    {"message",
                                     "El audio del sistema llega en silencio absoluto durante la llamada: "
                                     "¿se retiró el permiso «Grabación de audio del sistema»?"}});
            break;
        case SystemAudioSilence::Change::back:
            Emit::event("warning",
                        {{"code", "system-audio-back"}, {"message", "El audio del sistema vuelve a llegar"}});
            break;
        case SystemAudioSilence::Change::none:
            break;
    }
}

void Recorder::recoverCapture() {
    releaseGraph();
    if (options_.withMicrophone) options_.micUID = builtInMicrophone;
    try {
        rebuildGraph();
    } catch (const std::exception& error) {
        teardown();
        Emit::debug(std::string("[record] No se pudo rehacer la captura: ") + error.what());
        stop("capture-lost");
    }
}
