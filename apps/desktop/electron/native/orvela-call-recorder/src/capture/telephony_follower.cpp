// Following the call: pause when the call app stops using the microphone, resume when it uses it again,
// all into the same file.

#include "audio/processes.h"
#include "audio/telephony.h"
#include "capture/recorder.h"
#include "capture/recorder_error.h"
#include "events/emit.h"

namespace dispatch = platform::dispatch;

namespace {

using namespace std::chrono_literals;

constexpr auto pollPeriod = 100ms;
constexpr auto quietBeforePause = 250ms;
constexpr auto capturingBeforeResume = 500ms;

bool callAppCapturing() {
    for (const auto& process : Processes::list()) {
        if (process.isRunningInput && Telephony::matches(process)) return true;
    }
    return false;
}

}  // namespace

void Recorder::startFollowingTelephony() {
    if (telephonyTimer_) return;
    const std::weak_ptr<Recorder> weak = shared_from_this();
    telephonyTimer_ = dispatch::Timer::onMain(pollPeriod, pollPeriod, [weak] {
        if (const auto recorder = weak.lock()) recorder->followTelephony();
    });
}

void Recorder::followTelephony() {
    if (stopping_) return;
    const auto now = std::chrono::steady_clock::now();
    if (callAppCapturing()) {
        telephonySeen_ = true;
        telephonyQuietSince_.reset();
        if (!paused_) return;
        if (!telephonyCapturingSince_) {
            telephonyCapturingSince_ = now;
            return;
        }
        if (now - *telephonyCapturingSince_ >= capturingBeforeResume && !resumeFailed_ && !finalizing_) resume();
        return;
    }
    telephonyCapturingSince_.reset();
    if (!telephonySeen_ || paused_) return;
    if (!telephonyQuietSince_) {
        telephonyQuietSince_ = now;
    } else if (now - *telephonyQuietSince_ >= quietBeforePause) {
        pauseCapture();
    }
}

void Recorder::pauseCapture() {
    if (paused_ || stopping_) return;
    paused_ = true;
    releaseGraph();
    Emit::event("paused", {{"reason", "telephony-idle"}, {"seconds", writtenSeconds()}});
}

void Recorder::resume() {
    try {
        rebuildGraph();
    } catch (const std::exception& error) {
        teardown();
        resumeFailed_ = true;
        const auto* recorderError = dynamic_cast<const RecorderError*>(&error);
        Emit::event("warning",
                    {{"code", "resume-failed"}, {"message", recorderError ? recorderError->message : error.what()}});
        return;
    }
    paused_ = false;
    Emit::event("resumed", {{"sampleRate", sampleRate_}});
}
