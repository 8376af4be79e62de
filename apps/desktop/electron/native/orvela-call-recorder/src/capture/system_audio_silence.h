#pragma once

// Notices the most common broken call recording: the user's voice, and exact silence where the other side
// should be (the system-audio permission withdrawn, a call app that plays where the tap cannot hear). A
// quiet line is never exact zeros (room noise, dither), so only exact zeros count, and only while a call
// app is playing: then something is wrong, and the application is told once, and again when it ends.
//
// `heard` runs on the IO queue; the rest on the main queue.

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "capture/mixing.h"

class SystemAudioSilence {
public:
    using Clock = std::chrono::steady_clock;

    // Exact silence this long, with a call app playing, is worth a warning.
    static constexpr auto limit = std::chrono::seconds(5);

    enum class Change { none, silent, back };

    // The figures of an IO cycle whose audio was captured at `capturedAt`. Allocation-free.
    void heard(const Mixing::LevelFigures& figures, Clock::time_point capturedAt) noexcept {
        if (figures.tapPeak != 0.0F) lastSound_.store(capturedAt, std::memory_order_relaxed);
    }

    // A new capture has just started: its silence counts from now.
    void expectAfresh() noexcept { lastSound_.store(Clock::now(), std::memory_order_relaxed); }

    // What to tell now: the silence began (asking `callAppPlaying` only then), or the sound is back after it.
    Change check(Clock::time_point now, const std::function<bool()>& callAppPlaying);

private:
    std::atomic<Clock::time_point> lastSound_{};
    std::optional<Clock::time_point> warnedAt_;  // main queue only
};
