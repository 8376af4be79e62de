#pragma once

#include <cstdint>
#include <vector>

#include "av_support.h"
#include "media_abi.h"

namespace platform::simulated::media {

// Float PCM from one rate and channel layout in memory to another, with the same channels. One filter
// state serves the whole stream, so buffers converted one after another join without a seam.
class PcmResampler {
public:
    // Throws std::runtime_error when the layouts cannot be converted between.
    PcmResampler(const OrvelaMediaLayout& from, const OrvelaMediaLayout& to);

    // Frames written to `output`; input that does not fit is kept for the next call.
    std::int64_t convert(const float* const* input, std::uint32_t frames, float* const* output, std::uint32_t capacity);
    // The filter's tail once the input has ended; 0 when it is all out.
    std::int64_t drain(float* const* output, std::uint32_t capacity);

private:
    Resampler context_;
    std::vector<const std::uint8_t*> noInput_;
};

}  // namespace platform::simulated::media
