// A capture that stops calling back once it has run (a microphone unplugged, an output device gone): the
// graph is rebuilt once on the built-in microphone and the current default output, into the same file;
// after that, the recording ends with what it holds rather than run on recording nothing.

#include "capture/recorder.h"
#include "events/emit.h"

void Recorder::checkCapture() {
    // Before the first callback the stall check decides; while paused there is no graph to hear from.
    if (stopping_ || paused_ || !graph_.registered() || !watch_.lost(std::chrono::steady_clock::now())) return;
    Emit::event("warning", {{"code", "capture-lost"},
                            {"message", "La captura se ha interrumpido; se sigue con el micrófono integrado"},
                            {"microphone", currentMicrophoneUID()}});
    if (!watch_.takeRebuild()) {
        stop("capture-lost");
        return;
    }
    recoverCapture();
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
