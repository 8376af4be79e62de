#include "capture/call_follower.h"

CallFollower::Step CallFollower::observe(bool callAppCapturing, bool paused, Clock::time_point now) {
    if (callAppCapturing) {
        seen_ = true;
        quietSince_.reset();
        if (!paused) return Step::none;
        if (!capturingSince_) capturingSince_ = now;
        return now - *capturingSince_ >= capturingBeforeResume && resuming_ ? Step::resume : Step::none;
    }
    capturingSince_.reset();
    if (!seen_ || paused) return Step::none;
    if (!quietSince_) quietSince_ = now;
    return now - *quietSince_ >= quietBeforePause ? Step::pause : Step::none;
}
