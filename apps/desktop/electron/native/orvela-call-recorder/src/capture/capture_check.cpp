// Watching a running capture. One that stops calling back once it has run (a microphone unplugged, an
// output device gone): the graph is rebuilt once on the built-in microphone and the current default output,
// into the same file; after that, the recording ends with what it holds rather than run on recording
// nothing. A device the system says is gone has its graph rebuilt at once instead (device_changes.cpp),
// each time. A capture whose system side is exact silence through a call is told to the application.

#include <cmath>

#include "audio/telephony.h"
#include "capture/recorder.h"
#include "events/emit.h"

namespace dispatch = platform::dispatch;

namespace {

// Often enough that the warning follows the new graph's first callback closely; only while one is awaited.
constexpr auto resumptionPollPeriod = std::chrono::milliseconds(10);

double roundToMilliseconds(std::chrono::steady_clock::duration duration) {
    return std::round(std::chrono::duration<double>(duration).count() * 1000) / 1000;
}

}  // namespace

void Recorder::checkCapture() {
    // While paused there is no graph to hear from.
    if (stopping_ || paused_ || !graph_.registered()) return;
    const auto now = std::chrono::steady_clock::now();
    reportSystemSide(now);
    // Before the first callback the stall check decides.
    if (!watch_.lost(now)) return;
    const bool canRebuild = watch_.takeRebuild();
    loseGraph();
    if (!canRebuild) {
        endLostCapture();
        return;
    }
    recoverCapture(builtInMicrophone);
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

// A loss not yet reported when another comes keeps its start: the audio is lost since then.
void Recorder::loseGraph() {
    releaseGraph();
    if (!loss_) loss_ = CaptureLoss{watch_.audioEnd(), devices_.microphoneUID()};
}

void Recorder::recoverCapture(const std::string& microphone) {
    if (options_.withMicrophone) options_.micUID = microphone;
    try {
        rebuildGraph();
    } catch (const std::exception& error) {
        teardown();
        Emit::debug(std::string("[record] No se pudo rehacer la captura: ") + error.what());
        endLostCapture();
        return;
    }
    awaitResumedCapture();
}

void Recorder::endLostCapture() {
    reportLoss(std::chrono::steady_clock::now(), false);
    stop("capture-lost");
}

void Recorder::awaitResumedCapture() {
    if (resumptionTimer_) return;
    const std::weak_ptr<Recorder> weak = shared_from_this();
    resumptionTimer_ = dispatch::Timer::onMain(resumptionPollPeriod, resumptionPollPeriod, [weak] {
        const auto recorder = weak.lock();
        if (!recorder) return;
        if (const auto resumed = recorder->watch_.audioResumedAt()) recorder->reportLoss(*resumed, true);
    });
}

void Recorder::reportLoss(TimePoint until, bool rebuilt) {
    if (resumptionTimer_) resumptionTimer_->cancel();
    resumptionTimer_.reset();
    if (!loss_) return;
    std::string message = "La captura se ha interrumpido";
    if (!rebuilt) {
        message += " y no se ha podido rehacer";
    } else if (options_.withMicrophone && options_.micUID != loss_->microphone) {
        message += "; se sigue con el micrófono integrado";
    }
    Emit::event("warning", {{"code", "capture-lost"},
                            {"message", std::move(message)},
                            {"microphone", loss_->microphone},
                            {"gapSeconds", roundToMilliseconds(until - loss_->audioEnd)}});
    loss_.reset();
}

void Recorder::settleLoss() {
    if (!loss_) return;
    const auto resumed = watch_.audioResumedAt();
    reportLoss(resumed && *resumed > loss_->audioEnd ? *resumed : std::chrono::steady_clock::now(), true);
}
