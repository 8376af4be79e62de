#include "avfaudio/tone_player.h"

#include <spa/node/io.h>

#include <algorithm>
#include <string>
#include <thread>

#include "server/connection.h"
#include "server/signals_blocked.h"

namespace platform::pipewire {
namespace {

std::string channelName(std::uint32_t channel, std::uint32_t channels) {
    if (channels == 1) return "MONO";
    if (channels == 2) return channel == 0 ? "FL" : "FR";
    return "AUX" + std::to_string(channel);
}

}  // namespace

TonePlayer::TonePlayer(std::shared_ptr<const avfaudio::AVAudioPCMBuffer> buffer) : buffer_(std::move(buffer)) {
    auto& connection = Connection::instance();
    const Connection::Lock lock(connection);
    if (!connection.up()) return;
    static const pw_filter_events events = {
        .version = PW_VERSION_FILTER_EVENTS,
        .process = [](void* data, spa_io_position* position) { static_cast<TonePlayer*>(data)->process(position); },
    };
    auto* const properties =
        pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback", PW_KEY_MEDIA_CLASS,
                          "Stream/Output/Audio", PW_KEY_NODE_AUTOCONNECT, "false", nullptr);
    const SignalsBlocked blocked;
    filter_ = pw_filter_new(connection.core(), "ORVELA OS tone", properties);
    if (filter_ == nullptr) return;
    pw_filter_add_listener(filter_, &listener_, &events, this);
    const auto channels = buffer_->format()->channelCount();
    for (std::uint32_t channel = 0; channel < channels; ++channel) {
        const auto name = "output_" + channelName(channel, channels);
        ports_.push_back(pw_filter_add_port(
            filter_, PW_DIRECTION_OUTPUT, PW_FILTER_PORT_FLAG_MAP_BUFFERS, 0,
            pw_properties_new(PW_KEY_FORMAT_DSP, "32 bit float mono audio", PW_KEY_PORT_NAME, name.c_str(),
                              PW_KEY_AUDIO_CHANNEL, channelName(channel, channels).c_str(), nullptr),
            nullptr, 0));
    }
    if (pw_filter_connect(filter_, PW_FILTER_FLAG_RT_PROCESS, nullptr, 0) < 0) {
        spa_hook_remove(&listener_);
        pw_filter_destroy(filter_);
        filter_ = nullptr;
        return;
    }
    links_ = std::make_unique<LinkKeeper>(connection.core());
    observation_ = connection.observe([this] { links_->keep(wantedLinks()); });
}

// Channel to channel; a mono buffer to every channel of the output.
std::set<PortPair> TonePlayer::wantedLinks() const {
    const auto& graph = Connection::instance().graph();
    const auto* sink = graph.defaultSink();
    if (sink == nullptr) return {};
    const auto ours = graph.portsOf(pw_filter_get_node_id(filter_), Direction::output);
    const auto theirs = graph.portsOf(sink->id, Direction::input);
    std::set<PortPair> wanted;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        const auto from = ours.size() == 1 ? 0 : i;
        if (from < ours.size()) wanted.insert({ours[from]->id, theirs[i]->id});
    }
    return wanted;
}

TonePlayer::~TonePlayer() {
    active_ = false;
    while (inCycle_.load() != 0) std::this_thread::yield();
    const Connection::Lock lock(Connection::instance());
    if (filter_ == nullptr) return;
    Connection::instance().forget(observation_);
    links_.reset();
    spa_hook_remove(&listener_);
    pw_filter_destroy(filter_);
}

void TonePlayer::process(spa_io_position* position) {
    inCycle_.fetch_add(1);
    if (active_.load() && position != nullptr) {
        const auto frames = static_cast<std::uint32_t>(position->clock.duration);
        const auto& format = *buffer_->format();
        const std::uint32_t stride = format.isInterleaved() ? format.channelCount() : 1;
        const auto left = buffer_->frameLength() - std::min(played_, buffer_->frameLength());
        const auto copied = std::min(frames, left);
        for (std::size_t channel = 0; channel < ports_.size(); ++channel) {
            auto* out = static_cast<float*>(pw_filter_get_dsp_buffer(ports_[channel], frames));
            if (out == nullptr) continue;
            const float* samples = format.isInterleaved() ? buffer_->floatChannelData()[0] + channel
                                                          : buffer_->floatChannelData()[channel];
            for (std::uint32_t i = 0; i < copied; ++i) out[i] = samples[(played_ + i) * stride];
            std::fill(out + copied, out + frames, 0.0F);
        }
        played_ += copied;
    }
    inCycle_.fetch_sub(1);
}

}  // namespace platform::pipewire
