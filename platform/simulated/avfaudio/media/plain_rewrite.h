#pragma once

#include <cstdint>

#include "av_support.h"
#include "write_budget.h"

namespace platform::simulated::media {

// The audio of a fragmented file, in samples.
struct PlainTimeline {
    std::int64_t leadingSamples;  // by which its first packet starts before the audio: the encoder's priming
    std::int64_t frames;          // of audio its packets hold
};

// FFmpeg applies no edit list to fragmented MPEG-4: decoding such a file starts with the encoder's priming,
// and the file reports itself longer than its audio. A finished recording is therefore rewritten as plain
// MPEG-4 from the same packets (nothing is encoded again), whose edit list skips the priming and ends where
// the audio did. Every AAC packet holds one encoder frame of samples, so the packets are laid end to end:
// where a fragment was lost the fragmented file's own times leave a gap, which the plain file closes.
//
// `fragmented` is read from its start; `encoder` made its one stream. The plain file takes the place of the
// fragmented one wherever that is now, in one step, and only if nothing else has taken its name meanwhile.
// Throws std::runtime_error, leaving the fragmented file as it was.
void rewritePlain(int fragmented, const AVCodecContext& encoder, const PlainTimeline& timeline, WriteBudget& budget);

}  // namespace platform::simulated::media
