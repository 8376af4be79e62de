#include "coreaudio/capture_node.h"

#include <spa/node/io.h>

#include <algorithm>

#include "server/connection.h"

namespace platform::pipewire {
namespace {

constexpr const char* dspFormat = "32 bit float mono audio";

enum class Side { left, right, both };

// A channel of a playback stream goes to the tap's side it belongs to; centre and mono ones to both.
Side sideOf(const std::string& channel) {
    static const std::set<std::string> left{"FL", "SL", "RL", "FLC", "RLC", "FLW", "FLH", "TFL", "TRL", "TSL"};
    static const std::set<std::string> right{"FR", "SR", "RR", "FRC", "RRC", "FRW", "FRH", "TFR", "TRR", "TSR"};
    if (left.contains(channel)) return Side::left;
    if (right.contains(channel)) return Side::right;
    return Side::both;
}

bool excludedBy(const TapObject& tap, const Graph& graph, const Node& stream) {
    const auto clientId = stream.client();
    const auto* client = clientId ? graph.client(*clientId) : nullptr;
    if (client == nullptr) return false;
    const auto& excluded = tap.description.excludedProcesses();
    return std::find(excluded.begin(), excluded.end(), client->objectId) != excluded.end();
}

std::uint64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000U + static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace

CaptureNode::CaptureNode(const std::string& name, std::vector<InputStream> streams, dispatch::Queue queue,
                         coreaudio::AudioDeviceIOBlock block)
    : queue_(queue), cycles_(std::move(block)) {
    for (auto& stream : streams) {
        channels_.push_back(stream.channels);
        streams_.push_back({std::move(stream), {}, {}});
    }
    // Linked by this node only: the session manager leaves it alone. It runs even while nothing is linked
    // yet, so that its cycles keep the time.
    auto* const properties =
        pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture", PW_KEY_MEDIA_CLASS,
                          "Stream/Input/Audio", PW_KEY_NODE_NAME, name.c_str(), PW_KEY_NODE_AUTOCONNECT, "false",
                          PW_KEY_NODE_ALWAYS_PROCESS, "true", PW_KEY_NODE_WANT_DRIVER, "true", nullptr);
    node_ = std::make_unique<LinkedFilter>(name, properties,
                                           LinkedFilter::Behaviour{
                                               .addPorts = [this](pw_filter* filter) { addPorts(filter); },
                                               .process = [this](spa_io_position* position) { process(position); },
                                               .wantedLinks = [this] { return wantedLinks(); },
                                           });
}

void CaptureNode::addPorts(pw_filter* filter) {
    for (std::size_t s = 0; s < streams_.size(); ++s) {
        auto& stream = streams_[s];
        for (std::uint32_t c = 0; c < stream.stream.channels; ++c) {
            const auto portName = "input_" + std::to_string(s) + "_" + std::to_string(c);
            auto* const properties =
                pw_properties_new(PW_KEY_FORMAT_DSP, dspFormat, PW_KEY_PORT_NAME, portName.c_str(), nullptr);
            stream.ports.push_back(pw_filter_add_port(filter, PW_DIRECTION_INPUT, PW_FILTER_PORT_FLAG_MAP_BUFFERS, 0,
                                                      properties, nullptr, 0));
            stream.names.push_back(portName);
        }
    }
}

CaptureNode::~CaptureNode() = default;

std::set<PortPair> CaptureNode::wantedLinks() const {
    auto& graph = Connection::instance().graph();
    std::map<std::string, std::uint32_t> ours;
    for (const auto* port : graph.portsOf(node_->nodeId(), Direction::input)) ours[port->name] = port->id;
    std::set<PortPair> wanted;
    const auto link = [&ours, &wanted](std::uint32_t from, const std::string& to) {
        if (const auto found = ours.find(to); found != ours.end()) wanted.insert({from, found->second});
    };
    for (const auto& stream : streams_) {
        if (!stream.stream.tap) {
            const auto* device = graph.nodeNamed(stream.stream.deviceName);
            if (device == nullptr) continue;
            const auto outputs = graph.portsOf(device->id, Direction::output);
            for (std::size_t c = 0; c < outputs.size() && c < stream.names.size(); ++c)
                link(outputs[c]->id, stream.names[c]);
            continue;
        }
        for (const auto* player : graph.playingToOutput()) {
            if (excludedBy(*stream.stream.tap, graph, *player)) continue;
            for (const auto* output : graph.portsOf(player->id, Direction::output)) {
                const auto side = sideOf(output->channel);
                if (side != Side::right) link(output->id, stream.names[0]);
                if (side != Side::left) link(output->id, stream.names[1]);
            }
        }
    }
    return wanted;
}

// On the real-time thread: no lock and, once the pool has as many cycles as the queue lags, no allocation
// but the queue's own.
void CaptureNode::process(spa_io_position* position) {
    const auto frames = static_cast<std::uint32_t>(position->clock.duration);
    const auto& cycle = cycles_.acquire();
    cycle->shape(channels_, frames);
    for (std::size_t s = 0; s < streams_.size(); ++s) {
        auto& samples = cycle->samples(s);
        const auto& ports = streams_[s].ports;
        for (std::size_t c = 0; c < ports.size(); ++c) {
            const auto* in = static_cast<const float*>(pw_filter_get_dsp_buffer(ports[c], frames));
            for (std::uint32_t i = 0; i < frames; ++i) samples[i * ports.size() + c] = in == nullptr ? 0.0F : in[i];
        }
    }
    cycle->time().mSampleTime = static_cast<double>(framesSoFar_);
    cycle->time().mHostTime = monotonicNanoseconds();
    cycle->inputTime().mSampleTime = static_cast<double>(framesSoFar_);
    // The driver's cycle begins as the frames it hands over end: the first was captured one period before.
    const auto rate = position->clock.rate.denom == 0 ? 48000U : position->clock.rate.denom;
    const auto period = std::uint64_t{frames} * 1'000'000'000U / rate;
    cycle->inputTime().mHostTime = position->clock.nsec > period ? position->clock.nsec - period : 0;
    framesSoFar_ += frames;
    queue_.async([cycle] { cycle->deliver(); });
}

}  // namespace platform::pipewire
