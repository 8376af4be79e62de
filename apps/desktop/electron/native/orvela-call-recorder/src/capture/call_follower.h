#pragma once

// When a recording that follows the call pauses and resumes: it pauses once the call app has stopped
// using the microphone for a moment (only after it was seen using it), and resumes once the app has used
// it again for a while. The follower only decides; the recorder acts on its steps.

#include <chrono>
#include <optional>

class CallFollower {
public:
    using Clock = std::chrono::steady_clock;

    enum class Step { none, pause, resume };

    static constexpr auto quietBeforePause = std::chrono::milliseconds(250);
    static constexpr auto capturingBeforeResume = std::chrono::milliseconds(500);

    // One poll: what the call app does now and whether the recording is paused.
    Step observe(bool callAppCapturing, bool paused, Clock::time_point now);

    // From now on no resume is asked for: the last stop is coming, or a resume has already failed.
    void stopResuming() { resuming_ = false; }

private:
    bool seen_ = false;
    bool resuming_ = true;
    std::optional<Clock::time_point> quietSince_;
    std::optional<Clock::time_point> capturingSince_;
};
