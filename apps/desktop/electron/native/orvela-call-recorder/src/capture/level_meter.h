#pragma once

// The loudness of both sides between two reports. The IO queue hands each cycle's figures over through a
// ring made beforehand (no allocation, lock or task per cycle); a report sums them on the meter queue,
// "orvela.call-recorder.meter", where the accumulators live, so that each cycle lands in exactly one report.

#include <platform/dispatch.h>

#include <nlohmann/json.hpp>

#include "capture/mixing.h"
#include "capture/spsc_ring.h"

class LevelMeter {
public:
    LevelMeter();

    // Hands one cycle's figures over and returns at once. The IO queue only. Should the reports stop for
    // some ten seconds, the figures that no longer fit are left out of them.
    void add(const Mixing::LevelFigures& figures) { pending_.push(figures); }

    struct Report {
        nlohmann::json mic;     // {"rms", "peak"}
        nlohmann::json system;  // {"rms", "peak"}
    };

    // The figures since the last report, as RMS and peak per side, and a fresh start.
    Report take();

private:
    const platform::dispatch::Queue queue_;
    SpscRing<Mixing::LevelFigures> pending_{1024};
    Mixing::LevelFigures levels_;  // meter queue only
};
