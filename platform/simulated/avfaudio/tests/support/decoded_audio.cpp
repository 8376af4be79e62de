#include "decoded_audio.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

struct InputClose {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFree {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ResamplerFree {
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};

int check(int code, const std::string& what) {
    if (code >= 0) return code;
    char text[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(code, text, sizeof text);
    throw std::runtime_error(what + ": " + text);
}

// Decoders hand out whatever sample format suits them; the tests want planar float at the file's rate.
class PlanarDecoder {
public:
    explicit PlanarDecoder(const std::filesystem::path& file);
    DecodedAudio run();

private:
    void decode(const AVPacket* packet);
    void append(const AVFrame& frame);

    std::string name_;
    std::unique_ptr<AVFormatContext, InputClose> format_;
    std::unique_ptr<AVCodecContext, CodecFree> codec_;
    std::unique_ptr<SwrContext, ResamplerFree> planar_;
    int stream_ = -1;
    DecodedAudio audio_;
};

PlanarDecoder::PlanarDecoder(const std::filesystem::path& file) : name_(file.string()) {
    AVFormatContext* format = nullptr;
    check(avformat_open_input(&format, name_.c_str(), nullptr, nullptr), "cannot open " + name_);
    format_.reset(format);
    check(avformat_find_stream_info(format_.get(), nullptr), "cannot read " + name_);
    const AVCodec* decoder = nullptr;
    stream_ = check(av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0),
                    "no audio to decode in " + name_);
    codec_.reset(avcodec_alloc_context3(decoder));
    check(avcodec_parameters_to_context(codec_.get(), format_->streams[stream_]->codecpar), "cannot decode " + name_);
    check(avcodec_open2(codec_.get(), decoder, nullptr), "cannot decode " + name_);
    audio_.sampleRate = codec_->sample_rate;
    audio_.channels = codec_->ch_layout.nb_channels;
    audio_.channelSamples.resize(static_cast<std::size_t>(audio_.channels));
    audio_.codec = decoder->name;
}

DecodedAudio PlanarDecoder::run() {
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    while (true) {
        const int read = av_read_frame(format_.get(), packet.get());
        if (read == AVERROR_EOF) break;
        check(read, "cannot read " + name_);
        if (packet->stream_index == stream_) decode(packet.get());
        av_packet_unref(packet.get());
    }
    decode(nullptr);
    return std::move(audio_);
}

void PlanarDecoder::decode(const AVPacket* packet) {
    check(avcodec_send_packet(codec_.get(), packet), "cannot decode " + name_);
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    while (true) {
        const int received = avcodec_receive_frame(codec_.get(), frame.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        check(received, "cannot decode " + name_);
        append(*frame);
        av_frame_unref(frame.get());
    }
}

void PlanarDecoder::append(const AVFrame& frame) {
    if (!planar_) {
        AVChannelLayout layout{};
        check(av_channel_layout_copy(&layout, &frame.ch_layout), "cannot convert " + name_);
        SwrContext* planar = nullptr;
        const int made = swr_alloc_set_opts2(&planar, &layout, AV_SAMPLE_FMT_FLTP, frame.sample_rate, &layout,
                                             static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
        av_channel_layout_uninit(&layout);
        check(made, "cannot convert " + name_);
        planar_.reset(planar);
        check(swr_init(planar_.get()), "cannot convert " + name_);
    }
    std::vector<std::uint8_t*> planes;
    for (auto& channel : audio_.channelSamples) {
        channel.resize(channel.size() + static_cast<std::size_t>(frame.nb_samples));
        planes.push_back(reinterpret_cast<std::uint8_t*>(channel.data() + channel.size() - frame.nb_samples));
    }
    const int converted = check(swr_convert(planar_.get(), planes.data(), frame.nb_samples,
                                            const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples),
                                "cannot convert " + name_);
    for (auto& channel : audio_.channelSamples) channel.resize(channel.size() - (frame.nb_samples - converted));
}

}  // namespace

double DecodedAudio::seconds() const {
    if (channelSamples.empty() || sampleRate <= 0) return 0;
    return static_cast<double>(channelSamples.front().size()) / sampleRate;
}

DecodedAudio decodeFile(const std::filesystem::path& file) {
    return PlanarDecoder(file).run();
}

std::vector<float> stretch(const std::vector<float>& samples, double sampleRate, double fromSeconds, double toSeconds) {
    const auto index = [&](double seconds) {
        return std::min(samples.size(), static_cast<std::size_t>(std::max(seconds, 0.0) * sampleRate));
    };
    const auto begin = index(fromSeconds);
    const auto end = std::max(begin, index(toSeconds));
    return {samples.begin() + static_cast<std::ptrdiff_t>(begin), samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

double rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    end = std::min(end, samples.size());
    if (begin >= end) return 0;
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += double{samples[i]} * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

double toneLevel(const std::vector<float>& samples, double sampleRate, double frequencyHz) {
    if (samples.size() < 2) return 0;
    const double omega = 2 * std::numbers::pi * frequencyHz / sampleRate;
    const double coefficient = 2 * std::cos(omega);
    const double last = static_cast<double>(samples.size() - 1);
    double previous = 0;
    double beforePrevious = 0;
    double windowSum = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / last);
        windowSum += window;
        const double current = window * samples[i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    return 2 * std::sqrt(std::max(power, 0.0)) / windowSum;
}
