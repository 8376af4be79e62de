// The audio engine and player node on the audio server: a player of a started engine plays its buffer
// through the default output as this process, so that a tap that does not exclude this process hears it.

#include <platform/avfaudio.h>

#include "avfaudio/tone_player.h"
#include "server/connection.h"

namespace platform::avfaudio {

struct AVAudioPlayerNode::State {
    std::shared_ptr<const AVAudioPCMBuffer> scheduled;
    bool playing = false;
    AVAudioEngine::State* engine = nullptr;  // set when attached
    std::unique_ptr<pipewire::TonePlayer> sounding;
};

struct AVAudioEngine::State {
    bool running = false;
    std::vector<std::shared_ptr<AVAudioPlayerNode>> players;
};

namespace {

void sound(AVAudioPlayerNode::State& state) {
    if (state.playing && state.scheduled && state.engine != nullptr && state.engine->running && !state.sounding) {
        state.sounding = std::make_unique<pipewire::TonePlayer>(state.scheduled);
    }
}

}  // namespace

AVAudioPlayerNode::AVAudioPlayerNode() : state_(std::make_unique<State>()) {}

AVAudioPlayerNode::~AVAudioPlayerNode() = default;

void AVAudioPlayerNode::scheduleBuffer(std::shared_ptr<const AVAudioPCMBuffer> buffer) {
    state_->scheduled = std::move(buffer);
    sound(*state_);
}

void AVAudioPlayerNode::play() {
    state_->playing = true;
    sound(*state_);
}

void AVAudioPlayerNode::stop() {
    state_->playing = false;
    state_->sounding.reset();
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
    auto& connection = pipewire::Connection::instance();
    const pipewire::Connection::Lock lock(connection);
    const auto& graph = connection.graph();
    const auto* output = graph.defaultSink();
    if (output == nullptr) return nullptr;
    return AVAudioFormat::make(AVAudioCommonFormat::pcmFormatFloat32, graph.clockRate(), graph.outputChannels(*output),
                               false);
}

void AVAudioEngine::connectToMainMixer(const std::shared_ptr<AVAudioPlayerNode>&, const AVAudioFormatRef&) {}

bool AVAudioEngine::start(NSError* error) {
    {
        auto& connection = pipewire::Connection::instance();
        const pipewire::Connection::Lock lock(connection);
        if (!connection.up()) {
            if (error != nullptr) error->localizedDescription = "No audio server answered";
            return false;
        }
    }
    state_->running = true;
    for (const auto& player : state_->players) sound(*player->state_);
    return true;
}

void AVAudioEngine::stop() {
    state_->running = false;
    for (const auto& player : state_->players) player->state_->sounding.reset();
}

}  // namespace platform::avfaudio
