// The audio engine and player node: a player of a started engine plays its buffer through the default
// output as this process, so that a process tap that does not exclude this process hears it.

#include <platform/avfaudio.h>

#include "coreaudio/audio_runtime.h"
#include "world/world.h"

namespace platform::avfaudio {

struct AVAudioPlayerNode::State {
    std::shared_ptr<const AVAudioPCMBuffer> scheduled;
    bool playing = false;
    AVAudioEngine::State* engine = nullptr;  // set when attached
};

struct AVAudioEngine::State {
    bool running = false;
    std::vector<std::shared_ptr<AVAudioPlayerNode>> players;
};

namespace {

// The first channel of the buffer, which is what reaches the tap's mono-folded mix anyway.
simulated::Tone toneOf(const AVAudioPCMBuffer& buffer) {
    const float* first = buffer.floatChannelData()[0];
    const std::size_t stride = buffer.format()->isInterleaved() ? buffer.format()->channelCount() : 1;
    auto samples = std::make_shared<std::vector<float>>();
    for (std::uint32_t i = 0; i < buffer.frameLength(); ++i) samples->push_back(first[i * stride]);
    return {std::move(samples), buffer.format()->sampleRate(), simulated::World::secondsSinceStart()};
}

void sound(AVAudioPlayerNode& player, const AVAudioPlayerNode::State& state) {
    if (state.playing && state.scheduled && state.engine != nullptr && state.engine->running) {
        simulated::AudioRuntime::instance().startTone(&player, toneOf(*state.scheduled));
    }
}

}  // namespace

AVAudioPlayerNode::AVAudioPlayerNode() : state_(std::make_unique<State>()) {}

AVAudioPlayerNode::~AVAudioPlayerNode() {
    simulated::AudioRuntime::instance().stopTone(this);
}

void AVAudioPlayerNode::scheduleBuffer(std::shared_ptr<const AVAudioPCMBuffer> buffer) {
    state_->scheduled = std::move(buffer);
    sound(*this, *state_);
}

void AVAudioPlayerNode::play() {
    state_->playing = true;
    sound(*this, *state_);
}

void AVAudioPlayerNode::stop() {
    state_->playing = false;
    simulated::AudioRuntime::instance().stopTone(this);
}

AVAudioEngine::AVAudioEngine() : state_(std::make_unique<State>()) {}

AVAudioEngine::~AVAudioEngine() {
    stop();
}

void AVAudioEngine::attachNode(const std::shared_ptr<AVAudioPlayerNode>& node) {
    node->state_->engine = state_.get();
    state_->players.push_back(node);
}

AVAudioFormatRef AVAudioEngine::outputFormatForBus0() const {
    const auto& audio = simulated::World::instance().now().audio;
    const auto* output = audio.deviceWithUid(audio.defaultOutput);
    if (output == nullptr || !output->sampleRate) return nullptr;
    std::uint32_t channels = 0;
    for (const auto streamChannels : output->output) channels += streamChannels;
    return AVAudioFormat::make(AVAudioCommonFormat::pcmFormatFloat32, *output->sampleRate, channels, false);
}

void AVAudioEngine::connectToMainMixer(const std::shared_ptr<AVAudioPlayerNode>&, const AVAudioFormatRef&) {}

bool AVAudioEngine::start(NSError* error) {
    const auto& failure = simulated::World::instance().now().audio.failures.toneEngine;
    if (failure) {
        if (error != nullptr) error->localizedDescription = *failure;
        return false;
    }
    state_->running = true;
    for (const auto& player : state_->players) sound(*player, *player->state_);
    return true;
}

void AVAudioEngine::stop() {
    state_->running = false;
    for (const auto& player : state_->players) simulated::AudioRuntime::instance().stopTone(player.get());
}

}  // namespace platform::avfaudio
