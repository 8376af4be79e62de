#pragma once

// The input streams of an aggregate device: its sub-devices' input streams in the order the sub-devices
// were given (each device once, however often it was named), then one stereo stream per tap (taps first
// when the world's "tapFirst" says so).

#include <cstdint>
#include <vector>

#include "coreaudio/audio_runtime.h"
#include "world/world.h"

namespace platform::simulated {

struct InputStream {
    const Device* device = nullptr;  // a sub-device's stream, or
    const TapObject* tap = nullptr;  // a tap's stereo mix
    std::uint32_t firstChannel = 0;  // of the device's input channels
    std::uint32_t channels = 0;
};

// Sub-devices the world does not have (now) contribute nothing.
std::vector<InputStream> inputStreams(const AggregateObject& aggregate, const std::vector<TapObject>& taps,
                                      const Audio& audio);

// Whether every sub-device exists, is alive and delivers: otherwise the aggregate never calls back.
bool delivers(const AggregateObject& aggregate, const Audio& audio);

}  // namespace platform::simulated
