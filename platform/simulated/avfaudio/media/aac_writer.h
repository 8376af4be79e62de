#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "av_support.h"
#include "descriptor_io.h"
#include "media_abi.h"

namespace platform::simulated::media {

// AAC in MPEG-4. While it is written the file is fragmented: every completed second of audio is in it at
// once, so a recorder that is killed leaves a file that plays up to about its last second. Completed, it is
// rewritten as plain MPEG-4, which ends exactly where the audio did.
class AacWriter {
public:
    // Throws std::runtime_error when the encoder refuses the settings or the file cannot be created.
    AacWriter(const std::filesystem::path& path, const OrvelaMediaLayout& input, std::int64_t bitRate);
    // Encodes what is left and completes the file; when the rewrite fails, the fragmented file stays.
    ~AacWriter();
    AacWriter(const AacWriter&) = delete;
    AacWriter& operator=(const AacWriter&) = delete;

    // `channels` as OrvelaMediaLayout describes; throws std::runtime_error when the frames cannot be written.
    void write(const float* const* channels, std::uint32_t frames);

private:
    void openEncoder(const OrvelaMediaLayout& input, std::int64_t bitRate);
    void startFile();
    void prepareFrames(const OrvelaMediaLayout& input);
    void encode(int samples);
    void send(const AVFrame* frame);
    void finish();

    std::filesystem::path path_;
    OutputFormat format_;
    CodecContext encoder_;
    std::optional<Descriptor> file_;
    std::unique_ptr<DescriptorIo> output_;
    Resampler planar_;
    Fifo fifo_;
    Frame frame_ = makeFrame();
    Packet packet_ = makePacket();
    std::vector<std::vector<float>> scratch_;
    std::int64_t samplesSent_ = 0;
};

}  // namespace platform::simulated::media
