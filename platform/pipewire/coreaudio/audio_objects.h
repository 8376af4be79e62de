#pragma once

// The audio objects programs create on the audio server: process taps, aggregate devices and their IO
// procedures. Process-wide; every member takes the connection's lock, and may be called on any thread but
// the loop thread of the connection.

#include <platform/coreaudio.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/graph.h"

namespace platform::pipewire {
class CaptureNode;
}

// An IO procedure registered on a device; the handle programs hold points at it.
struct platform::coreaudio::AudioDeviceIOProc {
    AudioObjectID device;
    dispatch::Queue queue;
    AudioDeviceIOBlock block;
    std::unique_ptr<pipewire::CaptureNode> node;  // while started
};

namespace platform::pipewire {

struct TapObject {
    coreaudio::AudioObjectID id = 0;
    coreaudio::CATapDescription description;
};

struct AggregateObject {
    coreaudio::AudioObjectID id = 0;
    std::string uid;
    std::string name;
    std::vector<std::string> subdeviceUIDs;  // in the description's order, each once
    std::vector<std::string> tapUUIDs;
};

// One input stream of an aggregate device: a sub-device's captured channels, or a tap's stereo mix.
struct InputStream {
    std::string deviceName;        // the sub-device's node name; empty for a tap
    std::optional<TapObject> tap;  // for a tap
    std::uint32_t channels = 0;
};

class AudioObjects {
public:
    static AudioObjects& instance();

    coreaudio::AudioObjectID addTap(const coreaudio::CATapDescription& description);
    bool removeTap(coreaudio::AudioObjectID id);

    coreaudio::AudioObjectID addAggregate(AggregateObject aggregate);
    bool removeAggregate(coreaudio::AudioObjectID id);
    std::optional<AggregateObject> aggregate(coreaudio::AudioObjectID id) const;
    std::vector<coreaudio::AudioObjectID> aggregateIds() const;
    // The aggregate's input streams as the graph is now: sub-devices that capture, then its taps.
    std::vector<InputStream> inputStreams(const AggregateObject& aggregate, const Graph& graph) const;

    coreaudio::AudioDeviceIOProcID addIOProc(coreaudio::AudioObjectID device, const dispatch::Queue& queue,
                                             coreaudio::AudioDeviceIOBlock block);
    bool removeIOProc(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc);
    coreaudio::OSStatus start(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc);
    coreaudio::OSStatus stop(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc);

private:
    AudioObjects() = default;
    const AggregateObject* aggregateLocked(coreaudio::AudioObjectID id) const;

    std::vector<TapObject> taps_;
    std::vector<AggregateObject> aggregates_;
    std::map<coreaudio::AudioDeviceIOProcID, std::unique_ptr<coreaudio::AudioDeviceIOProc>> ioProcs_;
};

}  // namespace platform::pipewire
