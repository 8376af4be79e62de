#pragma once

// A buffer this process plays once through the default output: a playback node of its own with one port
// per channel, linked by this process to the default output device (the session manager links only the
// streams it converts itself), and again when the default changes. After the buffer's last frame it plays
// silence until it is destroyed.

#include <platform/avfaudio.h>

#include <pipewire/filter.h>
#include <pipewire/pipewire.h>

#include <atomic>
#include <memory>
#include <set>
#include <vector>

#include "coreaudio/link_keeper.h"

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
    std::set<PortPair> wantedLinks() const;

    const std::shared_ptr<const avfaudio::AVAudioPCMBuffer> buffer_;
    std::vector<void*> ports_;
    pw_filter* filter_ = nullptr;
    spa_hook listener_{};
    std::unique_ptr<LinkKeeper> links_;
    std::uint64_t observation_ = 0;
    std::uint32_t played_ = 0;  // frames; real-time thread only
    std::atomic<bool> active_ = true;
    std::atomic<int> inCycle_ = 0;
};

}  // namespace platform::pipewire
