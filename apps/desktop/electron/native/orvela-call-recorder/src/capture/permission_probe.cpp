#include "capture/permission_probe.h"

#include <platform/avfaudio.h>
#include <platform/coreaudio.h>
#include <platform/dispatch.h>
#include <platform/foundation.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "audio/core_audio_query.h"
#include "audio/processes.h"
#include "capture/capture_graph.h"
#include "events/emit.h"

namespace ca = platform::coreaudio;
namespace av = platform::avfaudio;
namespace dispatch = platform::dispatch;

namespace {

constexpr const char* probeName = "ORVELA OS - comprobación de permiso";
constexpr float toneStep = 2764.6013F;  // 2π × 440 Hz
constexpr float toneAmplitude = 0.001F;
constexpr double soundThreshold = 0.00001;
constexpr auto decisionDelay = std::chrono::milliseconds(1400);

[[noreturn]] void answer(Emit::Payload payload) {
    Emit::event("permission", std::move(payload));
    Emit::exit(0);
}

// The counters of the probe's IO callbacks; touched only on the result queue.
struct Results {
    std::int64_t callbacks = 0;
    double maxRms = 0;
};

double rmsOf(const ca::AudioBufferList* input) {
    if (input == nullptr) return 0;
    double squares = 0;
    std::uint64_t count = 0;
    for (std::uint32_t i = 0; i < input->mNumberBuffers; ++i) {
        const auto& buffer = input->mBuffers[i];
        if (buffer.mData == nullptr) continue;
        const auto samples = buffer.mDataByteSize / sizeof(float);
        const auto* data = static_cast<const float*>(buffer.mData);
        for (std::size_t k = 0; k < samples; ++k) squares += static_cast<double>(data[k] * data[k]);
        count += samples;
    }
    return count == 0 ? 0 : std::sqrt(squares / static_cast<double>(count));
}

// Half a second of a 440 Hz sine at -60 dB in every channel; nothing when the format cannot size it.
std::shared_ptr<av::AVAudioPCMBuffer> toneFor(const av::AVAudioFormatRef& format) {
    const double rate = format->sampleRate();
    if (!std::isfinite(rate) || rate < 0 || rate * 0.5 > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    const auto frames = static_cast<std::uint32_t>(rate * 0.5);
    auto buffer = av::AVAudioPCMBuffer::make(format, frames);
    if (!buffer) return nullptr;
    buffer->setFrameLength(frames);
    for (std::uint32_t channel = 0; channel < format->channelCount(); ++channel) {
        float* samples = buffer->floatChannelData()[channel];
        for (std::uint32_t i = 0; i < frames; ++i) {
            samples[i] = std::sin(static_cast<float>(i) * toneStep / static_cast<float>(rate)) * toneAmplitude;
        }
    }
    return buffer;
}

class Probe {
public:
    [[noreturn]] void run();

private:
    void createTap();
    std::string outputUID();
    void createAggregate(const std::string& output);
    void startIO();
    void playTone();
    [[noreturn]] void decide();
    // The answer given before the probe could listen: the graph goes first.
    [[noreturn]] void giveUp(Emit::Payload payload);

    CaptureGraph graph_;
    const dispatch::Queue results_ =
        dispatch::Queue::serial("orvela.call-recorder.probe", dispatch::QualityOfService::standard);
    const dispatch::Queue io_ =
        dispatch::Queue::serial("orvela.call-recorder.probe.io", dispatch::QualityOfService::userInteractive);
    std::shared_ptr<Results> counts_ = std::make_shared<Results>();
    std::shared_ptr<av::AVAudioEngine> engine_;
    std::shared_ptr<av::AVAudioPlayerNode> player_;
};

// Every process there is but this one stays out of the tap.
void Probe::createTap() {
    std::vector<ca::AudioObjectID> others;
    for (const auto& process : Processes::list()) {
        if (process.pid != static_cast<std::int32_t>(getpid())) others.push_back(process.objectID);
    }
    const auto status = graph_.createTap(probeName, std::move(others));
    // No audio system at all says nothing about the permission.
    if (status == ca::kAudioHardwareNotRunningError)
        giveUp({{"systemAudio", "unknown"}, {"reason", "audio-unavailable"}});
    if (status != ca::kAudioHardwareNoError || !graph_.hasTap()) {
        giveUp({{"systemAudio", "denied"}, {"reason", "tap-failed"}, {"osStatus", status}});
    }
}

void Probe::giveUp(Emit::Payload payload) {
    graph_.teardown();
    answer(std::move(payload));
}

std::string Probe::outputUID() {
    const auto output = CoreAudioQuery::defaultDevice(ca::kAudioHardwarePropertyDefaultOutputDevice);
    const auto uid = output ? CoreAudioQuery::string(*output, ca::kAudioDevicePropertyDeviceUID) : std::nullopt;
    if (!uid) giveUp({{"systemAudio", "unknown"}, {"reason", "no-output"}});
    return *uid;
}

void Probe::createAggregate(const std::string& output) {
    const auto status = graph_.createAggregate({
        .name = probeName,
        .uid = "orvela.call-recorder.probe." + platform::foundation::UUIDString(),
        .isPrivate = true,
        .isStacked = false,
        .tapAutoStart = true,
        .mainSubdevice = output,
        .subdevices = {{.uid = output}},
    });
    if (status != ca::kAudioHardwareNoError) giveUp({{"systemAudio", "unknown"}, {"reason", "aggregate-failed"}});
}

void Probe::startIO() {
    const auto counts = counts_;
    const auto results = results_;
    const auto registered = graph_.registerIO(
        io_, [counts, results](const ca::AudioTimeStamp*, const ca::AudioBufferList* input, const ca::AudioTimeStamp*,
                               ca::AudioBufferList*, const ca::AudioTimeStamp*) {
            const double rms = rmsOf(input);
            results.async([counts, rms] {
                ++counts->callbacks;
                counts->maxRms = std::max(counts->maxRms, rms);
            });
        });
    if (registered != ca::kAudioHardwareNoError || !graph_.registered() ||
        graph_.start() != ca::kAudioHardwareNoError) {
        giveUp({{"systemAudio", "unknown"}, {"reason", "start-failed"}});
    }
}

// Without a tone the probe goes on: the tap then hears silence, which is an answer too.
void Probe::playTone() {
    engine_ = std::make_shared<av::AVAudioEngine>();
    player_ = std::make_shared<av::AVAudioPlayerNode>();
    engine_->attachNode(player_);
    const auto format = engine_->outputFormatForBus0();
    if (!format) return;
    engine_->connectToMainMixer(player_, format);
    const auto tone = toneFor(format);
    if (!tone) return;
    av::NSError error;
    if (!engine_->start(&error)) {
        Emit::debug("[permission] No se pudo reproducir el tono de prueba: " + error.localizedDescription);
        return;
    }
    player_->scheduleBuffer(tone);
    player_->play();
}

void Probe::decide() {
    player_->stop();
    engine_->stop();
    graph_.stop();
    graph_.teardown();
    Results seen;
    results_.sync([&seen, counts = counts_] { seen = *counts; });
    const char* verdict = seen.callbacks == 0 ? "unknown" : seen.maxRms > soundThreshold ? "granted" : "denied";
    answer({{"systemAudio", verdict}, {"callbacks", seen.callbacks}, {"maxRms", seen.maxRms}});
}

void Probe::run() {
    createTap();
    createAggregate(outputUID());
    startIO();
    playTone();
    dispatch::Timer::onMain(decisionDelay, std::chrono::nanoseconds::zero(), [this] { decide(); });
    dispatch::runMain();
}

}  // namespace

void PermissionProbe::run() {
    // Lives until the process ends.
    static Probe probe;
    probe.run();
}
