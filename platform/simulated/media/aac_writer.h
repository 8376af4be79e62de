#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "av_support.h"
#include "fragmented_file.h"
#include "media_abi.h"
#include "write_budget.h"

namespace platform::simulated::media {

// AAC in MPEG-4. While it is written the file is fragmented: its first quarter of a second of audio, then every
// completed second, is on the disk at once, so a recorder that is killed leaves a file that plays up to about
// its last second. Completed, it is made plain MPEG-4, in the same file, which ends exactly where the audio did.
class AacWriter {
public:
    // `roomCheck` (may be null) answers whether the disk takes a write. Throws std::runtime_error when the
    // encoder refuses the settings or the file cannot be created.
    AacWriter(const std::filesystem::path& path, const OrvelaMediaLayout& input, std::int64_t bitRate,
              OrvelaMediaRoomCheck roomCheck);
    AacWriter(const AacWriter&) = delete;
    AacWriter& operator=(const AacWriter&) = delete;

    // `channels` as OrvelaMediaLayout describes. Throws std::runtime_error when audio was lost: these frames
    // could not be taken, or a fragment holding frames taken earlier could not reach the disk.
    void write(const float* const* channels, std::uint32_t frames);

    // Frames taken, less those lost.
    std::int64_t framesHeld() const { return framesTaken_ - file_.framesLost(); }

    // Encodes what is left and completes the file. Throws std::runtime_error when audio was lost at the end or
    // the file could not be made plain; the file on the disk plays either way. Nothing may be written afterwards.
    void close();

private:
    void prepareFrames(const OrvelaMediaLayout& input);
    void encode(int samples);
    void send(const AVFrame* frame);
    void finish();

    WriteBudget budget_;
    CodecContext encoder_;
    FragmentedFile file_;
    Resampler planar_;
    Fifo fifo_;
    Frame frame_ = makeFrame();
    Packet packet_ = makePacket();
    std::vector<std::vector<float>> scratch_;
    std::int64_t framesTaken_ = 0;
    std::int64_t samplesSent_ = 0;
};

}  // namespace platform::simulated::media
