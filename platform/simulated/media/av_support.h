#pragma once

// Owning handles for FFmpeg objects and FFmpeg's error codes as text.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
}

#include <cstdint>
#include <memory>
#include <string>

namespace platform::simulated::media {

// FFmpeg's muxer for .m4a files: MPEG-4 with the brand of audio files.
inline constexpr const char* mpeg4AudioMuxer = "ipod";

struct CodecContextFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFree {
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
struct FifoFree {
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};
struct InputFormatClose {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct OutputFormatFree {
    void operator()(AVFormatContext* format) const { avformat_free_context(format); }
};

using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Resampler = std::unique_ptr<SwrContext, ResamplerFree>;
using Fifo = std::unique_ptr<AVAudioFifo, FifoFree>;
using InputFormat = std::unique_ptr<AVFormatContext, InputFormatClose>;
using OutputFormat = std::unique_ptr<AVFormatContext, OutputFormatFree>;

std::string errorText(int code);

// FFmpeg's own messages would land on the program's standard error, which belongs to the program; its
// last error message goes into the next description instead.
void captureMessages();

// Throws std::runtime_error "`what`: FFmpeg's text (its last message)" when `code` is an error; returns it
// otherwise.
int check(int code, const std::string& what);

// Rates FFmpeg can take: whole hertz that fit its integers.
bool isWholeRate(double sampleRate);
std::string rateText(double sampleRate);

Frame makeFrame();
Packet makePacket();

// Where an AVIO seek to `offset` from `whence` (SEEK_SET, SEEK_CUR or SEEK_END; AVSEEK_FORCE changes nothing)
// leads from `position`, in something of `size` bytes; AVERROR(EINVAL) for nowhere.
std::int64_t seekTarget(std::int64_t offset, int whence, std::int64_t position, std::int64_t size);

}  // namespace platform::simulated::media
