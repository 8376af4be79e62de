// Following the call: the recorder pauses and resumes as its follower says, all into the same file.

#include "audio/telephony.h"
#include "capture/recorder.h"
#include "capture/recorder_error.h"
#include "events/emit.h"

namespace dispatch = platform::dispatch;

namespace {

constexpr auto pollPeriod = std::chrono::milliseconds(100);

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
    const auto step = follower_.observe(Telephony::callAppCapturing(), paused_, std::chrono::steady_clock::now());
    if (step == CallFollower::Step::pause) pauseCapture();
    if (step == CallFollower::Step::resume) resume();
}

void Recorder::pauseCapture() {
    if (paused_ || stopping_) return;
    paused_ = true;
    settleLoss();
    releaseGraph();
    Emit::event("paused", {{"reason", "telephony-idle"}, {"seconds", writtenSeconds()}});
}

void Recorder::resume() {
    try {
        rebuildGraph();
    } catch (const std::exception& error) {
        teardown();
        follower_.stopResuming();
        const auto* recorderError = dynamic_cast<const RecorderError*>(&error);
        Emit::event("warning",
                    {{"code", "resume-failed"}, {"message", recorderError ? recorderError->message : error.what()}});
        return;
    }
    paused_ = false;
    Emit::event("resumed", {{"sampleRate", sampleRate_}});
}
