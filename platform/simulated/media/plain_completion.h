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
// and the file reports itself longer than its audio. A finished recording is therefore made plain MPEG-4, in
// place, in the same file: its packets stay where the fragments put them, and an index of them (its movie box,
// whose edit list skips the priming and ends where the audio did) is appended after the last fragment. Every
// AAC packet holds one encoder frame of samples, so the index lays them end to end: where a fragment was lost
// the fragmented file's own times leave a gap, which the plain file closes.
//
// Each step leaves a file that plays: with the index appended and synced the file still reads as fragmented
// (a reader skips a second movie box); then one write of 16 bytes after the file type box turns everything up
// to the index into one media-data box, and the file reads as plain.
//
// `file` is read from its start; `encoder` made its one stream. Throws std::runtime_error, leaving the
// fragmented file as it was, when the file was deleted meanwhile or the index cannot be written.
void completePlain(int file, const AVCodecContext& encoder, const PlainTimeline& timeline, WriteBudget& budget);

}  // namespace platform::simulated::media
