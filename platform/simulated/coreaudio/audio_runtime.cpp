#include "coreaudio/audio_runtime.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "coreaudio/io_engine.h"
#include "world/world.h"

namespace platform::simulated {

AudioRuntime& AudioRuntime::instance() {
    // Never destroyed: IO threads may still be running when the process ends.
    static auto* const runtime = new AudioRuntime();
    return *runtime;
}

AudioRuntime::AudioRuntime() : pid_(static_cast<std::int32_t>(getpid())) {}

coreaudio::AudioObjectID AudioRuntime::newObjectId() {
    const std::lock_guard lock(mutex_);
    return nextIdLocked();
}

coreaudio::AudioObjectID AudioRuntime::nextIdLocked() {
    lastId_ = std::max(lastId_, World::instance().largestObjectId()) + 1;
    return lastId_;
}

coreaudio::AudioObjectID AudioRuntime::addTap(const coreaudio::CATapDescription& description) {
    const auto id = newObjectId();
    const std::lock_guard lock(mutex_);
    taps_.push_back({id, description});
    return id;
}

bool AudioRuntime::removeTap(coreaudio::AudioObjectID id) {
    const std::lock_guard lock(mutex_);
    return std::erase_if(taps_, [id](const TapObject& tap) { return tap.id == id; }) > 0;
}

std::vector<TapObject> AudioRuntime::tapsOf(const AggregateObject& aggregate) const {
    const std::lock_guard lock(mutex_);
    return tapsOfLocked(aggregate);
}

std::vector<TapObject> AudioRuntime::tapsOfLocked(const AggregateObject& aggregate) const {
    std::vector<TapObject> taps;
    for (const auto& uuid : aggregate.tapUUIDs) {
        const auto tap = std::find_if(taps_.begin(), taps_.end(),
                                      [&uuid](const TapObject& t) { return t.description.UUID() == uuid; });
        if (tap != taps_.end()) taps.push_back(*tap);
    }
    return taps;
}

const AggregateObject* AudioRuntime::aggregateLocked(coreaudio::AudioObjectID id) const {
    const auto found = std::find_if(aggregates_.begin(), aggregates_.end(), [id](const auto& a) { return a.id == id; });
    return found == aggregates_.end() ? nullptr : &*found;
}

coreaudio::AudioObjectID AudioRuntime::addAggregate(AggregateObject aggregate) {
    aggregate.id = newObjectId();
    const std::lock_guard lock(mutex_);
    aggregates_.push_back(std::move(aggregate));
    return aggregates_.back().id;
}

bool AudioRuntime::removeAggregate(coreaudio::AudioObjectID id) {
    std::vector<std::unique_ptr<IOEngine>> stopped;
    {
        const std::lock_guard lock(mutex_);
        if (std::erase_if(aggregates_, [id](const AggregateObject& a) { return a.id == id; }) == 0) return false;
        for (auto proc = ioProcs_.begin(); proc != ioProcs_.end();) {
            if (proc->second->device != id) {
                ++proc;
                continue;
            }
            stopped.push_back(detachEngine(*proc->second));
            proc = ioProcs_.erase(proc);
        }
    }
    return true;
}

std::optional<AggregateObject> AudioRuntime::aggregate(coreaudio::AudioObjectID id) const {
    const std::lock_guard lock(mutex_);
    const auto* found = aggregateLocked(id);
    if (found == nullptr) return std::nullopt;
    return *found;
}

std::vector<AggregateObject> AudioRuntime::aggregates() const {
    const std::lock_guard lock(mutex_);
    return aggregates_;
}

coreaudio::AudioDeviceIOProcID AudioRuntime::addIOProc(coreaudio::AudioObjectID device, const dispatch::Queue& queue,
                                                       coreaudio::AudioDeviceIOBlock block) {
    auto proc = std::make_unique<coreaudio::AudioDeviceIOProc>(
        coreaudio::AudioDeviceIOProc{device, queue, std::move(block), nullptr});
    auto* const id = proc.get();
    const std::lock_guard lock(mutex_);
    ioProcs_.emplace(id, std::move(proc));
    return id;
}

bool AudioRuntime::removeIOProc(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc) {
    std::unique_ptr<IOEngine> stopped;
    const std::lock_guard lock(mutex_);
    const auto found = ioProcs_.find(ioProc);
    if (found == ioProcs_.end() || found->second->device != device) return false;
    stopped = detachEngine(*found->second);
    ioProcs_.erase(found);
    return true;
}

std::unique_ptr<IOEngine> AudioRuntime::detachEngine(coreaudio::AudioDeviceIOProc& proc) {
    if (proc.engine) --runningIOProcs_;
    return std::move(proc.engine);
}

coreaudio::OSStatus AudioRuntime::start(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc) {
    const auto& audio = World::instance().now().audio;
    if (const auto failure = audio.failures.statusOf(&Failures::deviceStart); failure != 0) return failure;
    const std::lock_guard lock(mutex_);
    const auto found = ioProcs_.find(ioProc);
    const auto* aggregate = aggregateLocked(device);
    if (found == ioProcs_.end() || found->second->device != device || aggregate == nullptr) {
        return coreaudio::kAudioHardwareBadObjectError;
    }
    auto& proc = *found->second;
    if (proc.engine) return coreaudio::kAudioHardwareNoError;
    const auto* master = audio.deviceWithUid(aggregate->masterUID);
    const double rate = master != nullptr && master->sampleRate ? *master->sampleRate : 48000.0;
    proc.engine = std::make_unique<IOEngine>(*aggregate, tapsOfLocked(*aggregate), rate, audio.ioBufferFrames,
                                             proc.queue, proc.block);
    ++runningIOProcs_;
    if (selfObjectId_ == 0) selfObjectId_ = nextIdLocked();
    return coreaudio::kAudioHardwareNoError;
}

coreaudio::OSStatus AudioRuntime::stop(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc) {
    std::unique_ptr<IOEngine> stopped;
    std::optional<dispatch::Queue> queue;
    {
        const std::lock_guard lock(mutex_);
        const auto found = ioProcs_.find(ioProc);
        if (found == ioProcs_.end() || found->second->device != device) return coreaudio::kAudioHardwareBadObjectError;
        stopped = detachEngine(*found->second);
        queue = found->second->queue;
    }
    stopped.reset();
    // Cycles handed over before the clock stopped are let through, so none begins after this returns.
    queue->sync([] {});
    return coreaudio::kAudioHardwareNoError;
}

void AudioRuntime::startTone(const void* player, Tone tone) {
    const std::lock_guard lock(mutex_);
    tones_[player] = std::move(tone);
    ++tonesVersion_;
    if (selfObjectId_ == 0) selfObjectId_ = nextIdLocked();
}

void AudioRuntime::stopTone(const void* player) {
    const std::lock_guard lock(mutex_);
    if (tones_.erase(player) > 0) ++tonesVersion_;
}

std::optional<coreaudio::AudioObjectID> AudioRuntime::selfAndTones(ToneCopy& copy) const {
    const std::lock_guard lock(mutex_);
    if (copy.version != tonesVersion_) {
        copy.tones.clear();
        for (const auto& [player, tone] : tones_) copy.tones.push_back(tone);
        copy.version = tonesVersion_;
    }
    if (!selfListedLocked()) return std::nullopt;
    return selfObjectId_;
}

std::optional<SelfProcess> AudioRuntime::selfProcess() const {
    const std::lock_guard lock(mutex_);
    if (!selfListedLocked()) return std::nullopt;
    return SelfProcess{selfObjectId_, pid_, runningIOProcs_ > 0, !tones_.empty()};
}

float Tone::at(double seconds) const {
    const double index = std::floor((seconds - startSeconds) * sampleRate);
    if (index < 0 || index >= static_cast<double>(samples->size())) return 0.0F;
    return (*samples)[static_cast<std::size_t>(index)];
}

}  // namespace platform::simulated
