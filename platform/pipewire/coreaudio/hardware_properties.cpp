// The property interface on the audio server: the system object, devices (source and sink nodes), processes
// (clients owning a stream node) and this process's aggregate devices, as the graph model holds them now.

#include "coreaudio/property_access.h"

#include "coreaudio/audio_objects.h"
#include "server/connection.h"

namespace platform::pipewire {
namespace {

using namespace coreaudio;
using audio::PropertyAnswer;

PropertyAnswer unknown() {
    return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
}

PropertyAnswer systemProperty(const Graph& graph, AudioObjectPropertySelector selector) {
    switch (selector) {
        case kAudioHardwarePropertyProcessObjectList: {
            audio::ObjectList list;
            for (const auto* client : graph.processes()) list.ids.push_back(client->objectId);
            return {kAudioHardwareNoError, list};
        }
        case kAudioHardwarePropertyDevices: {
            audio::ObjectList list;
            for (const auto* node : graph.devices()) list.ids.push_back(node->objectId);
            for (const auto id : AudioObjects::instance().aggregateIds()) list.ids.push_back(id);
            return {kAudioHardwareNoError, list};
        }
        case kAudioHardwarePropertyDefaultInputDevice: {
            const auto* source = graph.defaultSource();
            return {kAudioHardwareNoError, source == nullptr ? kAudioObjectUnknown : source->objectId};
        }
        case kAudioHardwarePropertyDefaultOutputDevice: {
            const auto* sink = graph.defaultSink();
            return {kAudioHardwareNoError, sink == nullptr ? kAudioObjectUnknown : sink->objectId};
        }
        default:
            return unknown();
    }
}

audio::StreamConfiguration oneStream(std::uint32_t channels) {
    audio::StreamConfiguration streams;
    if (channels > 0) streams.channelsPerStream.push_back(channels);
    return streams;
}

PropertyAnswer deviceProperty(const Graph& graph, const Node& node, const AudioObjectPropertyAddress& address) {
    if (address.mSelector == kAudioDevicePropertyStreamConfiguration) {
        if (address.mScope == kAudioObjectPropertyScopeInput)
            return {kAudioHardwareNoError, oneStream(graph.inputChannels(node))};
        if (address.mScope == kAudioObjectPropertyScopeOutput)
            return {kAudioHardwareNoError, oneStream(graph.outputChannels(node))};
        return unknown();
    }
    if (address.mScope != kAudioObjectPropertyScopeGlobal) return unknown();
    switch (address.mSelector) {
        case kAudioDevicePropertyDeviceUID:
            return {kAudioHardwareNoError, node.name()};
        case kAudioObjectPropertyName: {
            const auto description = node.properties.find("node.description");
            return {kAudioHardwareNoError, description == node.properties.end() ? node.name() : description->second};
        }
        case kAudioDevicePropertyNominalSampleRate:
            return {kAudioHardwareNoError, graph.clockRate()};
        case kAudioDevicePropertyDeviceIsAlive:
            return {kAudioHardwareNoError, std::uint32_t{1}};
        default:
            return unknown();
    }
}

PropertyAnswer processProperty(const Graph& graph, const Client& client, const AudioObjectPropertyAddress& address) {
    if (address.mScope != kAudioObjectPropertyScopeGlobal) return unknown();
    switch (address.mSelector) {
        case kAudioProcessPropertyPID: {
            const auto pid = client.pid();
            return pid ? PropertyAnswer{kAudioHardwareNoError, *pid} : unknown();
        }
        case kAudioProcessPropertyBundleID: {
            const auto bundle = client.bundleId();
            return bundle ? PropertyAnswer{kAudioHardwareNoError, *bundle} : unknown();
        }
        case kAudioProcessPropertyIsRunningInput:
            return {kAudioHardwareNoError, std::uint32_t{graph.clientRunning(client.id, true)}};
        case kAudioProcessPropertyIsRunningOutput:
            return {kAudioHardwareNoError, std::uint32_t{graph.clientRunning(client.id, false)}};
        default:
            return unknown();
    }
}

// An aggregate device answers like a device: its streams are its sub-devices' and its taps' as they are
// now; it runs at the graph's rate.
PropertyAnswer aggregateProperty(const Graph& graph, const AggregateObject& aggregate,
                                 const AudioObjectPropertyAddress& address) {
    if (address.mSelector == kAudioDevicePropertyStreamConfiguration) {
        if (address.mScope == kAudioObjectPropertyScopeOutput)
            return {kAudioHardwareNoError, audio::StreamConfiguration{}};
        if (address.mScope != kAudioObjectPropertyScopeInput) return unknown();
        audio::StreamConfiguration streams;
        for (const auto& stream : AudioObjects::instance().inputStreams(aggregate, graph)) {
            streams.channelsPerStream.push_back(stream.channels);
        }
        return {kAudioHardwareNoError, streams};
    }
    if (address.mScope != kAudioObjectPropertyScopeGlobal) return unknown();
    switch (address.mSelector) {
        case kAudioDevicePropertyDeviceUID:
            return {kAudioHardwareNoError, aggregate.uid};
        case kAudioObjectPropertyName:
            return {kAudioHardwareNoError, aggregate.name};
        case kAudioDevicePropertyNominalSampleRate:
            return {kAudioHardwareNoError, graph.clockRate()};
        case kAudioDevicePropertyDeviceIsAlive:
            return {kAudioHardwareNoError, std::uint32_t{1}};
        default:
            return unknown();
    }
}

}  // namespace
}  // namespace platform::pipewire

namespace platform::audio {

PropertyAnswer currentAnswer(coreaudio::AudioObjectID object, const coreaudio::AudioObjectPropertyAddress& address) {
    using namespace coreaudio;
    auto& connection = pipewire::Connection::instance();
    const pipewire::Connection::Lock lock(connection);
    const auto& graph = connection.graph();
    if (address.mElement != kAudioObjectPropertyElementMain)
        return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    if (object == kAudioObjectSystemObject) {
        if (!connection.up()) return PropertyAnswer::failure(kAudioHardwareNotRunningError);
        if (address.mScope != kAudioObjectPropertyScopeGlobal)
            return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
        return pipewire::systemProperty(graph, address.mSelector);
    }
    if (const auto* node = graph.nodeWithObjectId(object); node != nullptr && (node->isSource() || node->isSink())) {
        return pipewire::deviceProperty(graph, *node, address);
    }
    if (const auto* client = graph.clientWithObjectId(object))
        return pipewire::processProperty(graph, *client, address);
    if (const auto aggregate = pipewire::AudioObjects::instance().aggregate(object)) {
        return pipewire::aggregateProperty(graph, *aggregate, address);
    }
    return PropertyAnswer::failure(kAudioHardwareBadObjectError);
}

}  // namespace platform::audio
