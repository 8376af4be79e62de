#pragma once

// A started aggregate device on the audio server: one capture node of this process with an input port per
// channel of each of the aggregate's streams, into which the sub-devices' output ports and, for a tap,
// every playback stream the tap hears are linked (the server mixes what several links bring into one
// port, converting rates and formats on the way). The links follow the graph: streams that start or end,
// ports that come and go. Each graph cycle, on the server's real-time thread, the ports' samples are
// interleaved into one buffer per stream and handed to the IO procedure on its queue.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "coreaudio/audio_objects.h"
#include "coreaudio/cycle_pool.h"
#include "coreaudio/linked_filter.h"

struct spa_io_position;

namespace platform::pipewire {

class CaptureNode {
public:
    // Takes the connection's lock; the caller holds it already.
    CaptureNode(const std::string& name, std::vector<InputStream> streams, dispatch::Queue queue,
                coreaudio::AudioDeviceIOBlock block);
    // Once it returns, no cycle is being handed over and none will be. Not with the lock held.
    ~CaptureNode();

    CaptureNode(const CaptureNode&) = delete;
    CaptureNode& operator=(const CaptureNode&) = delete;

    bool connected() const { return node_ && node_->connected(); }

private:
    struct StreamPorts {
        InputStream stream;
        std::vector<void*> ports;  // one per channel
        std::vector<std::string> names;
    };

    void addPorts(pw_filter* filter);
    void process(spa_io_position* position);
    std::set<PortPair> wantedLinks() const;

    const dispatch::Queue queue_;
    std::vector<StreamPorts> streams_;
    std::vector<std::uint32_t> channels_;  // per stream

    // Real-time thread only.
    audio::CyclePool cycles_;
    std::uint64_t framesSoFar_ = 0;

    // Last, so that it stops before what its cycles use goes.
    std::unique_ptr<LinkedFilter> node_;
};

}  // namespace platform::pipewire
