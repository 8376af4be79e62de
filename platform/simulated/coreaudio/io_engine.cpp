#include "coreaudio/io_engine.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "dispatch/thread_quality.h"

namespace platform::simulated {
namespace {

using Clock = std::chrono::steady_clock;

std::uint64_t hostTimeNow() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

// How long one cycle lasts in real time. Nothing when the master's rate gives no clock (0, as a device may
// report, or so low that one cycle would outlast any run): its IO procedure is then never called.
std::optional<Clock::duration> cyclePeriod(std::uint32_t frames, double sampleRate) {
    constexpr double longestSeconds = 1e6;
    const double seconds = static_cast<double>(frames) / sampleRate;
    if (!(sampleRate > 0 && seconds <= longestSeconds)) return std::nullopt;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool excludedFrom(const TapObject& tap, coreaudio::AudioObjectID process) {
    const auto& excluded = tap.description.excludedProcesses();
    return std::find(excluded.begin(), excluded.end(), process) != excluded.end();
}

// The signals of the processes a tap hears, in the world's order (the order they are mixed in).
std::vector<const Signal*> heardBy(const TapObject& tap, const Audio& audio) {
    std::vector<const Signal*> heard;
    for (const auto& process : audio.processes) {
        if (process.output && !excludedFrom(tap, process.objectId)) heard.push_back(&process.signal);
    }
    return heard;
}

// A tap's sample: the processes it hears, then this process's tones when it hears this process.
float tapSample(const std::vector<const Signal*>& heard, const std::vector<Tone>* tones, double seconds) {
    float mix = 0.0F;
    for (const auto* signal : heard) mix += signal->at(seconds);
    if (tones != nullptr) {
        for (const auto& tone : *tones) mix += tone.at(seconds);
    }
    return mix;
}

void fillStream(const InputStream& stream, const std::vector<const Signal*>& heard, const std::vector<Tone>* tones,
                std::vector<float>& samples, double startSeconds, double sampleRate) {
    if (stream.channels == 0) return;
    const auto frames = samples.size() / stream.channels;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double seconds = startSeconds + static_cast<double>(frame) / sampleRate;
        auto* const first = samples.data() + frame * stream.channels;
        if (stream.tap != nullptr) {
            // Every channel of a tap carries the same mix: computed once per frame.
            std::fill_n(first, stream.channels, tapSample(heard, tones, seconds));
            continue;
        }
        for (std::uint32_t channel = 0; channel < stream.channels; ++channel) {
            first[channel] = stream.device->inputSignals[stream.firstChannel + channel].at(seconds);
        }
    }
}

}  // namespace

IOEngine::IOEngine(AggregateObject aggregate, std::vector<TapObject> taps, double sampleRate,
                   std::uint32_t framesPerCycle, dispatch::Queue queue, coreaudio::AudioDeviceIOBlock block)
    : aggregate_(std::move(aggregate)),
      taps_(std::move(taps)),
      sampleRate_(sampleRate),
      framesPerCycle_(framesPerCycle),
      queue_(queue),
      startSeconds_(World::secondsSinceStart()),
      startHostTime_(hostTimeNow()),
      cycles_(std::move(block)),
      thread_(&IOEngine::run, this) {}

IOEngine::~IOEngine() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// A cycle is handed over when its last frame has been "recorded", as a device would. A clock that falls
// far behind (a stalled machine) skips ahead instead of bursting.
void IOEngine::run() {
    dispatch::simulated::blockAsynchronousSignals();
    const auto period = cyclePeriod(framesPerCycle_, sampleRate_);
    std::unique_lock lock(mutex_);
    if (!period) {
        wake_.wait(lock, [this] { return stopping_; });
        return;
    }
    auto deadline = Clock::now() + *period;
    std::uint64_t firstFrame = 0;
    while (!wake_.wait_until(lock, deadline, [this] { return stopping_; })) {
        lock.unlock();
        deliverCycle(firstFrame);
        lock.lock();
        firstFrame += framesPerCycle_;
        deadline += *period;
        if (Clock::now() - deadline > std::chrono::seconds(1)) deadline = Clock::now() + *period;
    }
}

const IOEngine::Layout& IOEngine::layoutFor(const Audio& audio) {
    if (layout_.audio == &audio) return layout_;
    layout_.audio = &audio;
    layout_.delivers = delivers(aggregate_, audio);
    layout_.silent = audio.systemAudioPermission == "silent";
    layout_.streams = inputStreams(aggregate_, taps_, audio);
    layout_.channels.clear();
    layout_.heard.clear();
    for (const auto& stream : layout_.streams) {
        layout_.channels.push_back(stream.channels);
        const bool mixes = stream.tap != nullptr && !layout_.silent;
        layout_.heard.push_back(mixes ? heardBy(*stream.tap, audio) : std::vector<const Signal*>{});
    }
    return layout_;
}

void IOEngine::deliverCycle(std::uint64_t firstFrame) {
    const auto& layout = layoutFor(World::instance().now().audio);
    if (!layout.delivers) return;
    const auto& cycle = cycles_.acquire();
    cycle->shape(layout.channels, framesPerCycle_);
    const double cycleSeconds = startSeconds_ + static_cast<double>(firstFrame) / sampleRate_;
    const auto self = AudioRuntime::instance().selfAndTones(tones_);
    for (std::size_t i = 0; i < layout.streams.size(); ++i) {
        const auto* tap = layout.streams[i].tap;
        const bool hearsSelf = tap != nullptr && !layout.silent && self && !excludedFrom(*tap, *self);
        fillStream(layout.streams[i], layout.heard[i], hearsSelf ? &tones_.tones : nullptr, cycle->samples(i),
                   cycleSeconds, sampleRate_);
    }
    cycle->time().mSampleTime = static_cast<double>(firstFrame);
    cycle->time().mHostTime = hostTimeNow();
    // The frames are those of their moment on the device's clock, however late the cycle is handed over.
    cycle->inputTime().mSampleTime = static_cast<double>(firstFrame);
    cycle->inputTime().mHostTime =
        startHostTime_ + static_cast<std::uint64_t>(std::llround(static_cast<double>(firstFrame) / sampleRate_ * 1e9));
    queue_.async([cycle] { cycle->deliver(); });
}

}  // namespace platform::simulated
