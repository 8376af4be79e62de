#include "capture/block_ring.h"

#include <algorithm>

namespace av = platform::avfaudio;

bool BlockRing::prepare(const av::AVAudioFormatRef& format, std::uint32_t frames, std::size_t count) {
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        auto block = av::AVAudioPCMBuffer::make(format, frames);
        if (!block || block->floatChannelData() == nullptr) return false;
        blocks.push_back(std::move(block));
    }
    blocks_ = std::move(blocks);
    framesPerBlock_ = frames;
    filled_ = 0;
    head_ = 0;
    tail_ = 0;
    return true;
}

bool BlockRing::fillingIsFree() const {
    return tail_.load(std::memory_order_relaxed) - head_.load(std::memory_order_acquire) < blocks_.size();
}

float* BlockRing::reserve(std::uint32_t frames) {
    if (blocks_.empty() || frames > framesPerBlock_) return nullptr;
    if (filled_ + frames > framesPerBlock_) seal();
    if (!fillingIsFree()) return nullptr;
    const auto& block = blocks_[tail_.load(std::memory_order_relaxed) % blocks_.size()];
    float* region = block->floatChannelData()[0] + std::size_t{2} * filled_;
    std::fill(region, region + std::size_t{2} * frames, 0.0F);
    return region;
}

void BlockRing::commit(std::uint32_t frames) {
    filled_ += frames;
}

void BlockRing::seal() {
    if (filled_ == 0 || !fillingIsFree()) return;
    const auto tail = tail_.load(std::memory_order_relaxed);
    blocks_[tail % blocks_.size()]->setFrameLength(filled_);
    filled_ = 0;
    tail_.store(tail + 1, std::memory_order_release);
}

BlockRing::Block BlockRing::front() const {
    const auto head = head_.load(std::memory_order_relaxed);
    if (blocks_.empty() || head == tail_.load(std::memory_order_acquire)) return nullptr;
    return blocks_[head % blocks_.size()];
}

void BlockRing::release() {
    head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}
