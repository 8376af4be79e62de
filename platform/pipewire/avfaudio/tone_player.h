#pragma once

// A buffer this process plays once through the default output: a playback node of its own with one port
// per channel, linked by this process to the default output device (the session manager links only the
// streams it converts itself), and again when the default changes. After the buffer's last frame it plays
// silence until it is destroyed.

#include <platform/avfaudio.h>

#include <memory>
#include <set>
#include <vector>

#include "coreaudio/linked_filter.h"

struct spa_io_position;

namespace platform::pipewire {

class TonePlayer {
public:
    explicit TonePlayer(std::shared_ptr<const avfaudio::AVAudioPCMBuffer> buffer);
    // Once it returns the real-time thread no longer reads the buffer.
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

private:
    void addPorts(pw_filter* filter);
    void process(spa_io_position* position);
    std::set<PortPair> wantedLinks() const;

    const std::shared_ptr<const avfaudio::AVAudioPCMBuffer> buffer_;
    std::vector<void*> ports_;
    std::uint32_t played_ = 0;  // frames; real-time thread only
    // Last, so that it stops before what its cycles use goes.
    std::unique_ptr<LinkedFilter> node_;
};

}  // namespace platform::pipewire
