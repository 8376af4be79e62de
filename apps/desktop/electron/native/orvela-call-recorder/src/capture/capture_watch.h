#pragma once

// Hears the capture's IO callbacks and tells the two ways it can fail: it never starts calling back, or it
// stops once it ran. Each has one remedy per recording, taken at most once.
//
// `heard` runs on the IO queue; the rest on the main queue. The indicators may be read a moment old.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <utility>

class CaptureWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Without a callback this long, a capture that ran counts as lost.
    static constexpr auto quietLimit = std::chrono::seconds(2);

    // One IO cycle arrived. Allocation-free.
    void heard() noexcept {
        callbacks_.fetch_add(1, std::memory_order_relaxed);
        lastHeardAt_.store(Clock::now(), std::memory_order_relaxed);
    }

    // A new graph has just started: it is given as long to call back as one that has just gone quiet.
    void expectAfresh() noexcept { lastHeardAt_.store(Clock::now(), std::memory_order_relaxed); }

    std::int64_t callbacks() const noexcept { return callbacks_.load(std::memory_order_relaxed); }

    // Called back at least once, and not for `quietLimit` since.
    bool lost(Clock::time_point now) const noexcept {
        return callbacks() > 0 && now - lastHeardAt_.load(std::memory_order_relaxed) >= quietLimit;
    }

    // True the first time each is asked for: the switch to the built-in microphone of a capture that
    // never started, and the rebuild of one that was lost.
    bool takeMicrophoneSwitch() noexcept { return !std::exchange(microphoneSwitched_, true); }
    bool takeRebuild() noexcept { return !std::exchange(rebuilt_, true); }

private:
    std::atomic<std::int64_t> callbacks_{0};
    std::atomic<Clock::time_point> lastHeardAt_{};
    bool microphoneSwitched_ = false;  // main queue only
    bool rebuilt_ = false;             // main queue only
};
