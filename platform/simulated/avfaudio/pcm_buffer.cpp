#include <platform/avfaudio.h>

#include <algorithm>

namespace platform::avfaudio {

std::shared_ptr<AVAudioPCMBuffer> AVAudioPCMBuffer::make(AVAudioFormatRef format, std::uint32_t frameCapacity) {
    if (!format || frameCapacity == 0) return nullptr;
    return std::make_shared<AVAudioPCMBuffer>(Key{}, std::move(format), frameCapacity);
}

// All channels share one allocation. Interleaved, channel i's pointer addresses its first sample, so that
// pointer 0 addresses every frame; otherwise each channel has a contiguous run of `capacity` samples.
AVAudioPCMBuffer::AVAudioPCMBuffer(Key, AVAudioFormatRef format, std::uint32_t frameCapacity)
    : format_(std::move(format)), capacity_(frameCapacity) {
    const std::size_t channels = format_->channelCount();
    samples_ = std::make_unique<float[]>(channels * capacity_);
    channelPointers_ = std::make_unique<float*[]>(channels);
    const std::size_t stride = format_->isInterleaved() ? 1 : capacity_;
    for (std::size_t channel = 0; channel < channels; ++channel)
        channelPointers_[channel] = samples_.get() + channel * stride;
}

void AVAudioPCMBuffer::setFrameLength(std::uint32_t frames) {
    length_ = std::min(frames, capacity_);
}

}  // namespace platform::avfaudio
