#pragma once

// The mixed audio on its way from the IO callback to the writer: a few blocks of several thousand frames,
// made before the device starts. The IO callback (the producer) mixes each cycle straight into the block
// it is filling and hands a block over once it is full; the writer (the consumer) takes the blocks handed
// over, in order, and gives each back once written. Nothing is allocated, locked or queued per cycle.

#include <platform/avfaudio.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class BlockRing {
public:
    using Block = std::shared_ptr<platform::avfaudio::AVAudioPCMBuffer>;

    // `count` empty blocks of `frames` frames in `format` (interleaved), replacing the ring's blocks and
    // whatever they held. Only while neither side runs. False when the blocks cannot be made.
    bool prepare(const platform::avfaudio::AVAudioFormatRef& format, std::uint32_t frames, std::size_t count);

    std::uint32_t framesPerBlock() const { return framesPerBlock_; }

    // Producer: room for `frames` (at most a block) zeroed interleaved frames, in the block being filled,
    // which is handed over first when it cannot hold them. Nothing when every block waits for the writer.
    float* reserve(std::uint32_t frames);
    // Producer: the frames reserved last were mixed in.
    void commit(std::uint32_t frames);
    // Producer, or the main queue once no IO cycle runs: hands over the block being filled, if it holds any.
    void seal();

    // Consumer: the oldest block handed over, or nothing; `release` gives it back once written.
    Block front() const;
    void release();

private:
    bool fillingIsFree() const;

    std::vector<Block> blocks_;
    std::uint32_t framesPerBlock_ = 0;
    std::uint32_t filled_ = 0;          // frames in the block being filled; producer only
    std::atomic<std::size_t> head_{0};  // oldest block handed over; written by the consumer
    std::atomic<std::size_t> tail_{0};  // block being filled, all before it handed over; written by the producer
};
