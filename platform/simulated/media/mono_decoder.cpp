#include "mono_decoder.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "av_support.h"

namespace platform::simulated::media {
namespace {

class MonoDecoder {
public:
    MonoDecoder(const std::filesystem::path& file, double sampleRate, const SampleSink& sink);
    void run();

private:
    void openDecoder();
    void decode(const AVPacket* packet);
    void startMixer(const AVFrame& frame);
    void mix(const std::uint8_t** input, int frames);

    std::string name_;
    int rate_;
    const SampleSink& sink_;
    InputFormat format_;
    CodecContext decoder_;
    int stream_ = -1;
    Resampler mixer_;
    std::vector<float> mixed_;
};

MonoDecoder::MonoDecoder(const std::filesystem::path& file, double sampleRate, const SampleSink& sink)
    : name_(file.string()), rate_(isWholeRate(sampleRate) ? static_cast<int>(sampleRate) : 0), sink_(sink) {
    if (rate_ == 0) throw std::runtime_error("cannot decode to " + rateText(sampleRate));
    AVFormatContext* format = nullptr;
    check(avformat_open_input(&format, name_.c_str(), nullptr, nullptr), "cannot open " + name_);
    format_.reset(format);
    check(avformat_find_stream_info(format_.get(), nullptr), "cannot read " + name_);
    openDecoder();
}

void MonoDecoder::openDecoder() {
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream_ == AVERROR_STREAM_NOT_FOUND) throw std::runtime_error(name_ + " holds no audio");
    check(stream_, "no decoder for the audio of " + name_);
    decoder_.reset(avcodec_alloc_context3(codec));
    if (!decoder_) throw std::bad_alloc();
    check(avcodec_parameters_to_context(decoder_.get(), format_->streams[stream_]->codecpar), "cannot decode " + name_);
    check(avcodec_open2(decoder_.get(), codec, nullptr), "cannot decode " + name_);
}

void MonoDecoder::run() {
    auto packet = makePacket();
    while (true) {
        const int read = av_read_frame(format_.get(), packet.get());
        if (read == AVERROR_EOF) break;
        check(read, "cannot read " + name_);
        if (packet->stream_index == stream_) decode(packet.get());
        av_packet_unref(packet.get());
    }
    decode(nullptr);
    if (mixer_) mix(nullptr, 0);
}

void MonoDecoder::decode(const AVPacket* packet) {
    check(avcodec_send_packet(decoder_.get(), packet), "cannot decode " + name_);
    auto frame = makeFrame();
    while (true) {
        const int received = avcodec_receive_frame(decoder_.get(), frame.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        check(received, "cannot decode " + name_);
        if (!mixer_) startMixer(*frame);
        mix(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
        av_frame_unref(frame.get());
    }
}

// Configured from the first frame, since only decoding tells some formats' sample layout for sure.
void MonoDecoder::startMixer(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    AVChannelLayout input{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&input, channels);
    } else {
        check(av_channel_layout_copy(&input, &frame.ch_layout), "cannot decode " + name_);
    }
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* mixer = nullptr;
    const int made = swr_alloc_set_opts2(&mixer, &mono, AV_SAMPLE_FMT_FLT, rate_, &input,
                                         static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    check(made, "cannot convert the audio of " + name_);
    mixer_.reset(mixer);
    // An even average, not a downmix that weighs channels by their position.
    const std::vector<double> weights(static_cast<std::size_t>(channels), 1.0 / channels);
    check(swr_set_matrix(mixer_.get(), weights.data(), channels), "cannot convert the audio of " + name_);
    check(swr_init(mixer_.get()), "cannot convert the audio of " + name_);
}

void MonoDecoder::mix(const std::uint8_t** input, int frames) {
    while (true) {
        mixed_.resize(static_cast<std::size_t>(swr_get_out_samples(mixer_.get(), frames)) + 1);
        auto* output = reinterpret_cast<std::uint8_t*>(mixed_.data());
        const int count = check(swr_convert(mixer_.get(), &output, static_cast<int>(mixed_.size()), input, frames),
                                "cannot convert the audio of " + name_);
        if (count > 0) sink_(mixed_.data(), static_cast<std::size_t>(count));
        // Draining (no input) goes on until the filter's tail is out.
        if (input != nullptr || count == 0) return;
    }
}

}  // namespace

void decodeMono(const std::filesystem::path& file, double sampleRate, const SampleSink& sink) {
    MonoDecoder(file, sampleRate, sink).run();
}

}  // namespace platform::simulated::media
