#pragma once

#include <cstdint>
#include <filesystem>

#include "av_support.h"

namespace platform::simulated::media {

// FFmpeg applies no edit list to fragmented MPEG-4: decoding such a file starts with the encoder's priming,
// and the file reports itself longer than its audio. A finished recording is therefore rewritten as plain
// MPEG-4 from the same packets (nothing is encoded again), whose edit list skips the priming and ends where
// the audio did.
//
// `fragmented` is read from its start; `encoder` made its one stream, having been given `samples` samples.
// The plain file takes the place of `path` in one step, so that until then the fragmented one stays whole.
// Throws std::runtime_error, leaving `path` as it was.
void rewritePlain(int fragmented, const AVCodecContext& encoder, std::int64_t samples,
                  const std::filesystem::path& path);

}  // namespace platform::simulated::media
