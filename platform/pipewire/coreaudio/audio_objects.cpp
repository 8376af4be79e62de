#include "coreaudio/audio_objects.h"

#include <algorithm>

#include "coreaudio/capture_node.h"
#include "server/connection.h"

namespace platform::pipewire {

AudioObjects& AudioObjects::instance() {
    // Never destroyed: capture nodes may still be running when the process ends.
    static auto* const objects = new AudioObjects();
    return *objects;
}

coreaudio::AudioObjectID AudioObjects::addTap(const coreaudio::CATapDescription& description) {
    auto& connection = Connection::instance();
    const Connection::Lock lock(connection);
    taps_.push_back({connection.graph().newObjectId(), description});
    return taps_.back().id;
}

bool AudioObjects::removeTap(coreaudio::AudioObjectID id) {
    const Connection::Lock lock(Connection::instance());
    return std::erase_if(taps_, [id](const TapObject& tap) { return tap.id == id; }) > 0;
}

coreaudio::AudioObjectID AudioObjects::addAggregate(AggregateObject aggregate) {
    auto& connection = Connection::instance();
    const Connection::Lock lock(connection);
    aggregate.id = connection.graph().newObjectId();
    aggregates_.push_back(std::move(aggregate));
    return aggregates_.back().id;
}

// Its IO procedures stop and go with it.
bool AudioObjects::removeAggregate(coreaudio::AudioObjectID id) {
    std::vector<coreaudio::AudioDeviceIOProcID> procs;
    {
        const Connection::Lock lock(Connection::instance());
        if (aggregateLocked(id) == nullptr) return false;
        for (const auto& [handle, proc] : ioProcs_) {
            if (proc->device == id) procs.push_back(handle);
        }
    }
    for (auto* const proc : procs) removeIOProc(id, proc);
    const Connection::Lock lock(Connection::instance());
    return std::erase_if(aggregates_, [id](const AggregateObject& a) { return a.id == id; }) > 0;
}

const AggregateObject* AudioObjects::aggregateLocked(coreaudio::AudioObjectID id) const {
    const auto found = std::find_if(aggregates_.begin(), aggregates_.end(), [id](const auto& a) { return a.id == id; });
    return found == aggregates_.end() ? nullptr : &*found;
}

std::optional<AggregateObject> AudioObjects::aggregate(coreaudio::AudioObjectID id) const {
    const Connection::Lock lock(Connection::instance());
    const auto* found = aggregateLocked(id);
    if (found == nullptr) return std::nullopt;
    return *found;
}

std::vector<coreaudio::AudioObjectID> AudioObjects::aggregateIds() const {
    const Connection::Lock lock(Connection::instance());
    std::vector<coreaudio::AudioObjectID> ids;
    for (const auto& aggregate : aggregates_) ids.push_back(aggregate.id);
    return ids;
}

std::vector<InputStream> AudioObjects::inputStreams(const AggregateObject& aggregate, const Graph& graph) const {
    std::vector<InputStream> streams;
    for (const auto& uid : aggregate.subdeviceUIDs) {
        const auto* node = graph.nodeNamed(uid);
        const auto channels = node == nullptr ? 0 : graph.inputChannels(*node);
        if (channels > 0) streams.push_back({.deviceName = uid, .channels = channels});
    }
    for (const auto& uuid : aggregate.tapUUIDs) {
        const auto tap = std::find_if(taps_.begin(), taps_.end(),
                                      [&uuid](const TapObject& t) { return t.description.UUID() == uuid; });
        if (tap != taps_.end()) streams.push_back({.tap = *tap, .channels = 2});
    }
    return streams;
}

coreaudio::AudioDeviceIOProcID AudioObjects::addIOProc(coreaudio::AudioObjectID device, const dispatch::Queue& queue,
                                                       coreaudio::AudioDeviceIOBlock block) {
    auto proc = std::make_unique<coreaudio::AudioDeviceIOProc>(
        coreaudio::AudioDeviceIOProc{device, queue, std::move(block), nullptr});
    auto* const id = proc.get();
    const Connection::Lock lock(Connection::instance());
    ioProcs_.emplace(id, std::move(proc));
    return id;
}

bool AudioObjects::removeIOProc(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc) {
    if (stop(device, ioProc) != coreaudio::kAudioHardwareNoError) return false;
    const Connection::Lock lock(Connection::instance());
    return ioProcs_.erase(ioProc) > 0;
}

coreaudio::OSStatus AudioObjects::start(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc) {
    auto& connection = Connection::instance();
    const Connection::Lock lock(connection);
    if (!connection.up()) return coreaudio::kAudioHardwareNotRunningError;
    const auto found = ioProcs_.find(ioProc);
    const auto* aggregate = aggregateLocked(device);
    if (found == ioProcs_.end() || found->second->device != device || aggregate == nullptr) {
        return coreaudio::kAudioHardwareBadObjectError;
    }
    auto& proc = *found->second;
    if (proc.node) return coreaudio::kAudioHardwareNoError;
    auto node = std::make_unique<CaptureNode>(aggregate->name, inputStreams(*aggregate, connection.graph()), proc.queue,
                                              proc.block);
    if (!node->connected()) return coreaudio::kAudioHardwareIllegalOperationError;
    proc.node = std::move(node);
    return coreaudio::kAudioHardwareNoError;
}

// The node ends outside the lock: ending it waits for its last cycle, which may need the loop thread.
coreaudio::OSStatus AudioObjects::stop(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc) {
    std::unique_ptr<CaptureNode> stopped;
    std::optional<dispatch::Queue> queue;
    {
        const Connection::Lock lock(Connection::instance());
        const auto found = ioProcs_.find(ioProc);
        if (found == ioProcs_.end() || found->second->device != device) return coreaudio::kAudioHardwareBadObjectError;
        stopped = std::move(found->second->node);
        queue = found->second->queue;
    }
    stopped.reset();
    // Cycles handed over before the node stopped are let through, so none begins after this returns.
    queue->sync([] {});
    return coreaudio::kAudioHardwareNoError;
}

}  // namespace platform::pipewire
