#include "coreaudio/io_engine.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "coreaudio/aggregate_layout.h"
#include "dispatch/thread_quality.h"

namespace platform::simulated {
namespace {

using Clock = std::chrono::steady_clock;

// How long one cycle lasts in real time. Nothing when the master's rate gives no clock (0, as a device may
// report, or so low that one cycle would outlast any run): its IO procedure is then never called.
std::optional<Clock::duration> cyclePeriod(std::uint32_t frames, double sampleRate) {
    constexpr double longestSeconds = 1e6;
    const double seconds = static_cast<double>(frames) / sampleRate;
    if (!(sampleRate > 0 && seconds <= longestSeconds)) return std::nullopt;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// One cycle's input, owned by the task that hands it to the IO procedure.
struct Cycle {
    std::vector<std::vector<float>> samples;  // per stream, interleaved
    std::unique_ptr<coreaudio::AudioBufferList[]> list;
    coreaudio::AudioTimeStamp time;

    coreaudio::AudioBufferList* bufferList() { return list.get(); }
};

std::shared_ptr<Cycle> makeCycle(const std::vector<InputStream>& streams, std::uint32_t frames) {
    auto cycle = std::make_shared<Cycle>();
    const auto count = static_cast<std::uint32_t>(streams.size());
    // Storage for a list of `count` buffers, in whole AudioBufferList units so that it is aligned.
    cycle->list = std::make_unique<coreaudio::AudioBufferList[]>(
        coreaudio::audioBufferListSize(count) / sizeof(coreaudio::AudioBufferList) + 1);
    cycle->list[0].mNumberBuffers = count;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto& samples = cycle->samples.emplace_back(std::size_t{streams[i].channels} * frames, 0.0F);
        cycle->list[0].mBuffers[i] = {streams[i].channels, static_cast<std::uint32_t>(samples.size() * sizeof(float)),
                                      samples.data()};
    }
    return cycle;
}

// What the processes play at one cycle: the world's, and this process's tones.
struct Playing {
    const Audio& audio;
    std::optional<SelfProcess> self;
    std::vector<Tone> tones;
};

bool excludedFrom(const TapObject& tap, coreaudio::AudioObjectID process) {
    const auto& excluded = tap.description.excludedProcesses();
    return std::find(excluded.begin(), excluded.end(), process) != excluded.end();
}

float tapSample(const TapObject& tap, const Playing& playing, double seconds) {
    if (playing.audio.systemAudioPermission == "silent") return 0.0F;
    float mix = 0.0F;
    for (const auto& process : playing.audio.processes) {
        if (process.output && !excludedFrom(tap, process.objectId)) mix += process.signal.at(seconds);
    }
    if (playing.self && !excludedFrom(tap, playing.self->objectId)) {
        for (const auto& tone : playing.tones) mix += tone.at(seconds);
    }
    return mix;
}

void fillStream(const InputStream& stream, const Playing& playing, std::vector<float>& samples, double startSeconds,
                double sampleRate) {
    if (stream.channels == 0) return;
    const auto frames = samples.size() / stream.channels;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double seconds = startSeconds + static_cast<double>(frame) / sampleRate;
        for (std::uint32_t channel = 0; channel < stream.channels; ++channel) {
            samples[frame * stream.channels + channel] =
                stream.tap != nullptr ? tapSample(*stream.tap, playing, seconds)
                                      : stream.device->inputSignals[stream.firstChannel + channel].at(seconds);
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
      block_(std::move(block)),
      startSeconds_(World::secondsSinceStart()),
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

void IOEngine::deliverCycle(std::uint64_t firstFrame) {
    const auto& audio = World::instance().now().audio;
    if (!delivers(aggregate_, audio)) return;
    const auto streams = inputStreams(aggregate_, taps_, audio);
    auto cycle = makeCycle(streams, framesPerCycle_);
    const double cycleSeconds = startSeconds_ + static_cast<double>(firstFrame) / sampleRate_;
    const auto& runtime = AudioRuntime::instance();
    const Playing playing{audio, runtime.selfProcess(), runtime.tones()};
    for (std::size_t i = 0; i < streams.size(); ++i) {
        fillStream(streams[i], playing, cycle->samples[i], cycleSeconds, sampleRate_);
    }
    cycle->time.mSampleTime = static_cast<double>(firstFrame);
    cycle->time.mHostTime = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    queue_.async(
        [block = block_, cycle] { block(&cycle->time, cycle->bufferList(), &cycle->time, nullptr, &cycle->time); });
}

}  // namespace platform::simulated
