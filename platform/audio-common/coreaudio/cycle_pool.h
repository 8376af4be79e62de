#pragma once

// The buffers of an aggregate device's IO cycles, reused from cycle to cycle. The device's clock thread
// fills a cycle and posts it; the IO procedure's queue hands it to the block and then gives it back.

#include <platform/coreaudio.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio {

// One cycle's input. Between a successful claim() and the end of deliver() it belongs to one IO cycle.
class Cycle {
public:
    explicit Cycle(std::shared_ptr<const coreaudio::AudioDeviceIOBlock> block) : block_(std::move(block)) {}

    // False while an earlier cycle's block still has it.
    bool claim() { return !inUse_.exchange(true, std::memory_order_acquire); }

    // Sizes one interleaved buffer per stream; buffers are reallocated only when the layout changes.
    void shape(const std::vector<std::uint32_t>& channelsPerStream, std::uint32_t frames);

    std::vector<float>& samples(std::size_t stream) { return samples_[stream]; }
    coreaudio::AudioTimeStamp& time() { return time_; }
    coreaudio::AudioTimeStamp& inputTime() { return inputTime_; }

    // On the IO procedure's queue: calls the block with this cycle's input, then gives the cycle back.
    void deliver();

private:
    const std::shared_ptr<const coreaudio::AudioDeviceIOBlock> block_;
    std::vector<std::uint32_t> channels_;
    std::uint32_t frames_ = 0;
    std::vector<std::vector<float>> samples_;
    std::unique_ptr<coreaudio::AudioBufferList[]> list_;  // in whole units, so that it is aligned
    coreaudio::AudioTimeStamp time_;
    coreaudio::AudioTimeStamp inputTime_;
    std::atomic<bool> inUse_ = false;
};

// The cycles of one started device, taken in turn. Used by the device's clock thread only; a posted cycle
// keeps itself alive, so cycles still queued when the device stops run after the pool has gone.
class CyclePool {
public:
    // Enough for the IO procedure to run a few cycles late without the pool growing.
    static constexpr std::size_t initialCycles = 4;

    explicit CyclePool(coreaudio::AudioDeviceIOBlock block);

    // The next cycle the IO procedure has finished with, claimed.
    const std::shared_ptr<Cycle>& acquire();

private:
    const std::shared_ptr<const coreaudio::AudioDeviceIOBlock> block_;
    std::vector<std::shared_ptr<Cycle>> cycles_;
    std::size_t next_ = 0;
};

inline void Cycle::shape(const std::vector<std::uint32_t>& channelsPerStream, std::uint32_t frames) {
    if (list_ && channels_ == channelsPerStream && frames_ == frames) return;
    channels_ = channelsPerStream;
    frames_ = frames;
    const auto count = static_cast<std::uint32_t>(channels_.size());
    samples_.resize(count);
    list_ = std::make_unique<coreaudio::AudioBufferList[]>(
        coreaudio::audioBufferListSize(count) / sizeof(coreaudio::AudioBufferList) + 1);
    list_[0].mNumberBuffers = count;
    for (std::uint32_t i = 0; i < count; ++i) {
        samples_[i].assign(std::size_t{channels_[i]} * frames, 0.0F);
        list_[0].mBuffers[i] = {channels_[i], static_cast<std::uint32_t>(samples_[i].size() * sizeof(float)),
                                samples_[i].data()};
    }
}

inline void Cycle::deliver() {
    (*block_)(&time_, list_.get(), &inputTime_, nullptr, &time_);
    inUse_.store(false, std::memory_order_release);
}

inline CyclePool::CyclePool(coreaudio::AudioDeviceIOBlock block)
    : block_(std::make_shared<const coreaudio::AudioDeviceIOBlock>(std::move(block))) {
    for (std::size_t i = 0; i < initialCycles; ++i) cycles_.push_back(std::make_shared<Cycle>(block_));
}

// When the IO procedure holds every cycle (its queue is behind), one more is made rather than the cycle
// dropped. A real device would drop it, but the clients of this one count the frames they are given as
// time and are tested on a loaded machine, where a queue can fall a few cycles behind: every cycle is
// delivered, and the pool grows only to the longest backlog it has seen.
inline const std::shared_ptr<Cycle>& CyclePool::acquire() {
    for (std::size_t tried = 0; tried < cycles_.size(); ++tried) {
        const auto index = (next_ + tried) % cycles_.size();
        if (cycles_[index]->claim()) {
            next_ = index + 1;
            return cycles_[index];
        }
    }
    cycles_.push_back(std::make_shared<Cycle>(block_));
    cycles_.back()->claim();
    next_ = 0;
    return cycles_.back();
}

}  // namespace platform::audio
