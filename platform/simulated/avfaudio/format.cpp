#include <platform/avfaudio.h>

#include <cmath>

#include "avfaudio/format_layout.h"

namespace platform::avfaudio {

std::shared_ptr<const AVAudioFormat> AVAudioFormat::make(AVAudioCommonFormat commonFormat, double sampleRate,
                                                         std::uint32_t channels, bool interleaved) {
    if (commonFormat != AVAudioCommonFormat::pcmFormatFloat32) return nullptr;
    if (!std::isfinite(sampleRate) || sampleRate <= 0 || channels == 0) return nullptr;
    return std::make_shared<const AVAudioFormat>(Key{}, commonFormat, sampleRate, channels, interleaved);
}

OrvelaMediaLayout layoutOf(const AVAudioFormat& format) {
    return {
        .sampleRate = format.sampleRate(), .channels = format.channelCount(), .interleaved = format.isInterleaved()};
}

bool sameLayout(const AVAudioFormat& one, const AVAudioFormat& other) {
    return one.commonFormat() == other.commonFormat() && one.sampleRate() == other.sampleRate() &&
           one.channelCount() == other.channelCount() && one.isInterleaved() == other.isInterleaved();
}

}  // namespace platform::avfaudio
