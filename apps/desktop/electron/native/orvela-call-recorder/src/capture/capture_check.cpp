// A capture that stops calling back once it has run (a microphone unplugged, an output device gone): the
// graph is rebuilt once on the built-in microphone and the current default output, into the same file;
// after that, the recording ends with what it holds rather than run on recording nothing.

#include "capture/recorder.h"
#include "events/emit.h"

namespace {

using namespace std::chrono_literals;

constexpr auto quietLimit = 2s;

}  // namespace

void Recorder::checkCapture() {
    // Before the first callback the stall check decides; while paused there is no graph to hear from.
    if (stopping_ || paused_ || callbacks_ == 0 || !graph_.registered()) return;
    if (std::chrono::steady_clock::now() - lastCallbackAt_.load() < quietLimit) return;
    Emit::event("warning", {{"code", "capture-lost"},
                            {"message", "La captura se ha interrumpido; se sigue con el micrófono integrado"},
                            {"microphone", currentMicrophoneUID()}});
    if (captureRecovered_) stop("capture-lost");
    recoverCapture();
}

void Recorder::recoverCapture() {
    captureRecovered_ = true;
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
