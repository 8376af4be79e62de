#pragma once

// The loudness of both sides between two reports. It owns the meter queue, "orvela.call-recorder.meter",
// where the accumulators live: the IO queue adds each cycle's figures without waiting, and a report takes
// them, after every addition queued before it, so that each cycle lands in exactly one report.

#include <platform/dispatch.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "capture/mixing.h"

class LevelMeter {
public:
    LevelMeter();

    // Queues one cycle's figures and returns at once. Any thread.
    void add(const Mixing::LevelFigures& figures);

    struct Report {
        nlohmann::json mic;     // {"rms", "peak"}
        nlohmann::json system;  // {"rms", "peak"}
    };

    // The figures since the last report, as RMS and peak per side, and a fresh start.
    Report take();

private:
    const platform::dispatch::Queue queue_;
    const std::shared_ptr<Mixing::LevelFigures> levels_ = std::make_shared<Mixing::LevelFigures>();
};
