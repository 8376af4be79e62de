#pragma once

// Hears the capture's IO callbacks and tells the two ways it can fail: it never starts calling back, or it
// stops once it ran. Each has one remedy per recording, taken at most once. Follows the audio's own clock
// too, so that what a change of graph cost can be told.
//
// `heard` runs on the IO queue; the rest on the main queue. The indicators may be read a moment old.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

class CaptureWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Without a callback this long, a capture that ran counts as lost.
    static constexpr auto quietLimit = std::chrono::seconds(2);

    // One IO cycle arrived, of `frames` frames at `sampleRate`, the first of them captured at `capturedAt`.
    // Allocation-free.
    void heard(Clock::time_point capturedAt, std::int64_t frames, double sampleRate) noexcept {
        callbacks_.fetch_add(1, std::memory_order_relaxed);
        lastHeardAt_.store(Clock::now(), std::memory_order_relaxed);
        const std::chrono::duration<double> length(sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0);
        audioEnd_.store(capturedAt + std::chrono::duration_cast<Clock::duration>(length), std::memory_order_relaxed);
        if (awaitingFirst_.load(std::memory_order_relaxed)) {
            audioResumedAt_.store(capturedAt, std::memory_order_relaxed);
            awaitingFirst_.store(false, std::memory_order_release);
        }
    }

    // A new graph is about to start: it is given as long to call back as one that has just gone quiet, its
    // audio counts as ending where it starts until it brings some, and where it begins is noted.
    void expectAfresh() noexcept {
        const auto now = Clock::now();
        lastHeardAt_.store(now, std::memory_order_relaxed);
        audioEnd_.store(now, std::memory_order_relaxed);
        awaitingFirst_.store(true, std::memory_order_release);
    }

    std::int64_t callbacks() const noexcept { return callbacks_.load(std::memory_order_relaxed); }

    // When the audio heard so far ends. Final once the graph has stopped.
    Clock::time_point audioEnd() const noexcept { return audioEnd_.load(std::memory_order_relaxed); }

    // When the audio of the first callback since the last expectAfresh() begins; nothing before it comes.
    std::optional<Clock::time_point> audioResumedAt() const noexcept {
        if (awaitingFirst_.load(std::memory_order_acquire)) return std::nullopt;
        return audioResumedAt_.load(std::memory_order_relaxed);
    }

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
    std::atomic<Clock::time_point> audioEnd_{};
    std::atomic<Clock::time_point> audioResumedAt_{};
    std::atomic<bool> awaitingFirst_{true};
    bool microphoneSwitched_ = false;  // main queue only
    bool rebuilt_ = false;             // main queue only
};
