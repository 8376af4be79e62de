// "level" reports: the loudness of both sides since the last report, and the recording's length limit,
// which has a timer of its own so that it holds whatever the report interval.

#include <cmath>

#include "capture/recorder.h"
#include "frame/emit.h"
#include "frame/rounding.h"

void Recorder::emitLevel() {
    if (!startedAt_ || stopping_) return;
    if (reportLevels() >= options_.maxSeconds) stop("max-seconds");
}

void Recorder::reachLimit() {
    if (!startedAt_ || stopping_) return;
    reportLevels();
    stop("max-seconds");
}

double Recorder::reportLevels() {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - *startedAt_).count();
    Emit::Payload payload{{"seconds", roundToOneDecimal(elapsed)},
                          {"callbacks", callbacks_.load()},
                          {"frames", framesWrittenSoFar()},
                          {"paused", paused_.load()}};
    // Waits for every callback's figures queued before it, so each lands in exactly one report.
    meterQueue_.sync([this, &payload] {
        const double count = levels_.frames < 2 ? 1.0 : static_cast<double>(levels_.frames);
        payload["mic"] = {{"rms", std::sqrt(levels_.micSquares / count)}, {"peak", levels_.micPeak}};
        payload["system"] = {{"rms", std::sqrt(levels_.tapSquares / count)}, {"peak", levels_.tapPeak}};
        levels_ = {};
    });
    Emit::event("level", std::move(payload));
    return elapsed;
}
