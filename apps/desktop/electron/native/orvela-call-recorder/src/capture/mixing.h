#pragma once

// One IO cycle's buffers folded into stereo: left the mean of the microphone's channels, right the mean of
// the tap's, with the level figures of both sides.

#include <platform/coreaudio.h>

#include <cstdint>
#include <vector>

namespace Mixing {

struct Sources {
    std::vector<const platform::coreaudio::AudioBuffer*> microphone;
    std::vector<const platform::coreaudio::AudioBuffer*> tap;
};

struct LevelFigures {
    double micSquares = 0;
    double tapSquares = 0;
    std::int64_t frames = 0;
    float micPeak = 0;
    float tapPeak = 0;
};

// Buffers go, whole and in list order, to the source that still lacks channels: the microphone first
// (or the tap first when `tapFirst`); buffers beyond both counts are ignored.
Sources assign(const platform::coreaudio::AudioBufferList& list, std::int64_t micChannels, std::int64_t tapChannels,
               bool tapFirst);

// The frames of the cycle: those of the first microphone buffer, else of the first tap buffer; 0 when
// there is nothing to mix.
std::uint32_t frameCount(const Sources& sources);

// Adds both sides into `stereo` (2 × frames interleaved samples, zeroed by the caller) and measures them.
LevelFigures mix(const Sources& sources, std::uint32_t frames, float* stereo);

}  // namespace Mixing
