#include "capture/system_audio_silence.h"

SystemAudioSilence::Change SystemAudioSilence::check(Clock::time_point now,
                                                     const std::function<bool()>& callAppPlaying) {
    const auto lastSound = lastSound_.load(std::memory_order_relaxed);
    if (warnedAt_) {
        if (lastSound <= *warnedAt_) return Change::none;
        warnedAt_.reset();
        return Change::back;
    }
    if (now - lastSound < limit || !callAppPlaying()) return Change::none;
    warnedAt_ = now;
    return Change::silent;
}
