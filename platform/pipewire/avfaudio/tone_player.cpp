#include "avfaudio/tone_player.h"

#include <spa/node/io.h>

#include <algorithm>
#include <string>

#include "server/connection.h"

namespace platform::pipewire {
namespace {

std::string channelName(std::uint32_t channel, std::uint32_t channels) {
    if (channels == 1) return "MONO";
    if (channels == 2) return channel == 0 ? "FL" : "FR";
    return "AUX" + std::to_string(channel);
}

}  // namespace

TonePlayer::TonePlayer(std::shared_ptr<const avfaudio::AVAudioPCMBuffer> buffer) : buffer_(std::move(buffer)) {
    auto* const properties =
        pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback", PW_KEY_MEDIA_CLASS,
                          "Stream/Output/Audio", PW_KEY_NODE_AUTOCONNECT, "false", nullptr);
    node_ = std::make_unique<LinkedFilter>("ORVELA OS tone", properties,
                                           LinkedFilter::Behaviour{
                                               .addPorts = [this](pw_filter* filter) { addPorts(filter); },
                                               .process = [this](spa_io_position* position) { process(position); },
                                               .wantedLinks = [this] { return wantedLinks(); },
                                           });
}

void TonePlayer::addPorts(pw_filter* filter) {
    const auto channels = buffer_->format()->channelCount();
    for (std::uint32_t channel = 0; channel < channels; ++channel) {
        const auto name = "output_" + channelName(channel, channels);
        ports_.push_back(pw_filter_add_port(
            filter, PW_DIRECTION_OUTPUT, PW_FILTER_PORT_FLAG_MAP_BUFFERS, 0,
            pw_properties_new(PW_KEY_FORMAT_DSP, "32 bit float mono audio", PW_KEY_PORT_NAME, name.c_str(),
                              PW_KEY_AUDIO_CHANNEL, channelName(channel, channels).c_str(), nullptr),
            nullptr, 0));
    }
}

// Channel to channel; a mono buffer to every channel of the output.
std::set<PortPair> TonePlayer::wantedLinks() const {
    const auto& graph = Connection::instance().graph();
    const auto* sink = graph.defaultSink();
    if (sink == nullptr) return {};
    const auto ours = graph.portsOf(node_->nodeId(), Direction::output);
    const auto theirs = graph.portsOf(sink->id, Direction::input);
    std::set<PortPair> wanted;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        const auto from = ours.size() == 1 ? 0 : i;
        if (from < ours.size()) wanted.insert({ours[from]->id, theirs[i]->id});
    }
    return wanted;
}

TonePlayer::~TonePlayer() = default;

void TonePlayer::process(spa_io_position* position) {
    const auto frames = static_cast<std::uint32_t>(position->clock.duration);
    const auto& format = *buffer_->format();
    const std::uint32_t stride = format.isInterleaved() ? format.channelCount() : 1;
    const auto left = buffer_->frameLength() - std::min(played_, buffer_->frameLength());
    const auto copied = std::min(frames, left);
    for (std::size_t channel = 0; channel < ports_.size(); ++channel) {
        auto* out = static_cast<float*>(pw_filter_get_dsp_buffer(ports_[channel], frames));
        if (out == nullptr) continue;
        const float* samples =
            format.isInterleaved() ? buffer_->floatChannelData()[0] + channel : buffer_->floatChannelData()[channel];
        for (std::uint32_t i = 0; i < copied; ++i) out[i] = samples[(played_ + i) * stride];
        std::fill(out + copied, out + frames, 0.0F);
    }
    played_ += copied;
}

}  // namespace platform::pipewire
