#pragma once

// A buffer this process plays once through the default output: a playback node of its own with one port
// per channel, which the session manager links to the default output device as it does any application's
// stream. After the buffer's last frame it plays silence until it is destroyed.

#include <platform/avfaudio.h>

#include <pipewire/filter.h>
#include <pipewire/pipewire.h>

#include <atomic>
#include <memory>
#include <vector>

struct spa_io_position;

namespace platform::pipewire {

class TonePlayer {
public:
    explicit TonePlayer(std::shared_ptr<const avfaudio::AVAudioPCMBuffer> buffer);
    // Once it returns the real-time thread no longer reads the buffer.
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    bool playing() const { return filter_ != nullptr; }

private:
    void process(spa_io_position* position);

    const std::shared_ptr<const avfaudio::AVAudioPCMBuffer> buffer_;
    std::vector<void*> ports_;
    pw_filter* filter_ = nullptr;
    spa_hook listener_{};
    std::uint32_t played_ = 0;  // frames; real-time thread only
    std::atomic<bool> active_ = true;
    std::atomic<int> inCycle_ = 0;
};

}  // namespace platform::pipewire
