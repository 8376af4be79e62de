// "level" reports: the loudness of both sides since the last report, and the recording's length limit,
// which has a timer of its own so that it holds whatever the report interval.

#include "capture/recorder.h"
#include "events/emit.h"
#include "events/rounding.h"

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
                          {"callbacks", watch_.callbacks()},
                          {"frames", writer_.framesWritten()},
                          {"paused", paused_.load()}};
    auto levels = meter_.take();
    payload["mic"] = std::move(levels.mic);
    payload["system"] = std::move(levels.system);
    Emit::event("level", std::move(payload));
    return elapsed;
}
