#include "capture/level_meter.h"

#include <algorithm>
#include <cmath>

namespace dispatch = platform::dispatch;

LevelMeter::LevelMeter()
    : queue_(dispatch::Queue::serial("orvela.call-recorder.meter", dispatch::QualityOfService::standard)) {}

LevelMeter::Report LevelMeter::take() {
    Report report;
    queue_.sync([this, &report] {
        auto& levels = levels_;
        for (Mixing::LevelFigures figures; pending_.pop(figures);) {
            levels.micSquares += figures.micSquares;
            levels.tapSquares += figures.tapSquares;
            levels.frames += figures.frames;
            levels.micPeak = std::max(levels.micPeak, figures.micPeak);
            levels.tapPeak = std::max(levels.tapPeak, figures.tapPeak);
        }
        // Fewer than two frames count as one, so that no report divides by zero.
        const double count = levels.frames < 2 ? 1.0 : static_cast<double>(levels.frames);
        report.mic = {{"rms", std::sqrt(levels.micSquares / count)}, {"peak", levels.micPeak}};
        report.system = {{"rms", std::sqrt(levels.tapSquares / count)}, {"peak", levels.tapPeak}};
        levels = {};
    });
    return report;
}
