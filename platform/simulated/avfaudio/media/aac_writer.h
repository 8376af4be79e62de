#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "av_support.h"
#include "descriptor_output.h"
#include "media_abi.h"

namespace platform::simulated::media {

struct OutputFormatFree {
    void operator()(AVFormatContext* format) const { avformat_free_context(format); }
};
using OutputFormat = std::unique_ptr<AVFormatContext, OutputFormatFree>;

// AAC in fragmented MPEG-4: every completed second of audio is in the file at once, so a recorder that is
// killed leaves a file that plays up to about its last second.
class AacWriter {
public:
    // Throws std::runtime_error when the encoder refuses the settings or the file cannot be created.
    AacWriter(const std::filesystem::path& path, const OrvelaMediaLayout& input, std::int64_t bitRate);
    // Encodes what is left and completes the file.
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

    OutputFormat format_;
    CodecContext encoder_;
    std::unique_ptr<DescriptorOutput> output_;
    Resampler planar_;
    Fifo fifo_;
    Frame frame_ = makeFrame();
    Packet packet_ = makePacket();
    std::vector<std::vector<float>> scratch_;
    std::int64_t samplesSent_ = 0;
};

}  // namespace platform::simulated::media
