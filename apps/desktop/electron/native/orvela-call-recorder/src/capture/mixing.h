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
// (or the tap first when `tapFirst`); buffers beyond both counts are ignored. `otherChannels` are inputs
// the aggregate carries besides the two sources (those of an output device that is also a headset); their
// buffers come right before the microphone's and are skipped.
Sources assign(const platform::coreaudio::AudioBufferList& list, std::int64_t micChannels, std::int64_t tapChannels,
               bool tapFirst, std::int64_t otherChannels = 0);
// The same into `into`, whose lists keep their storage: no allocation while they have room.
void assign(const platform::coreaudio::AudioBufferList& list, std::int64_t micChannels, std::int64_t tapChannels,
            bool tapFirst, std::int64_t otherChannels, Sources& into);

// The frames of the cycle: those of the first microphone buffer, else of the first tap buffer; 0 when
// there is nothing to mix.
std::uint32_t frameCount(const Sources& sources);

// Adds both sides into `stereo` (2 × frames interleaved samples, zeroed by the caller) and measures them.
// A frame whose mix is not a finite number (a device gone wild) is silence on that side: nothing
// non-finite reaches the file or the levels. One of a thousand times full scale or more is measured as it
// is but written at that bound, which the encoder can take.
LevelFigures mix(const Sources& sources, std::uint32_t frames, float* stereo);
// The same for frames [first, first + frames) of the sources, into `stereo` from its start.
LevelFigures mix(const Sources& sources, std::uint32_t first, std::uint32_t frames, float* stereo);

}  // namespace Mixing
