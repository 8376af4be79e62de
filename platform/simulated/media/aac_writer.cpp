#include "aac_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "plain_completion.h"

namespace platform::simulated::media {
namespace {

int wholeRate(double sampleRate) {
    if (!isWholeRate(sampleRate))
        throw std::runtime_error("El codificador AAC no acepta la frecuencia de muestreo " + rateText(sampleRate));
    return static_cast<int>(sampleRate);
}

std::string describeSettings(const AVCodecContext& encoder) {
    return std::to_string(encoder.sample_rate) + " Hz, " + std::to_string(encoder.ch_layout.nb_channels) +
           " canales, " + std::to_string(encoder.bit_rate) + " bit/s";
}

// Tried before the file is touched, so that settings it refuses leave no empty file behind.
CodecContext openEncoder(const OrvelaMediaLayout& input, std::int64_t bitRate) {
    const AVCodec* codec = avcodec_find_encoder_by_name("aac");
    if (!codec) throw std::runtime_error("No hay codificador AAC");
    CodecContext encoder(avcodec_alloc_context3(codec));
    if (!encoder) throw std::bad_alloc();
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = wholeRate(input.sampleRate);
    encoder->time_base = {1, encoder->sample_rate};
    encoder->bit_rate = bitRate;
    av_channel_layout_default(&encoder->ch_layout, static_cast<int>(input.channels));
    const AVOutputFormat* container = av_guess_format(mpeg4AudioMuxer, nullptr, nullptr);
    if (container && (container->flags & AVFMT_GLOBALHEADER)) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(encoder.get(), codec, nullptr), "El codificador AAC no acepta " + describeSettings(*encoder));
    return encoder;
}

// The frames of the audio that samples [start, end) of the encoder's timeline hold: none of its priming.
std::int64_t framesWithin(std::int64_t start, std::int64_t end, std::int64_t audioEnd) {
    return std::max<std::int64_t>(0, std::min(end, audioEnd) - std::max<std::int64_t>(start, 0));
}

}  // namespace

AacWriter::AacWriter(const std::filesystem::path& path, const OrvelaMediaLayout& input, std::int64_t bitRate,
                     OrvelaMediaRoomCheck roomCheck)
    : budget_(roomCheck), encoder_(openEncoder(input, bitRate)), file_(path, *encoder_, budget_) {
    prepareFrames(input);
}

void AacWriter::prepareFrames(const OrvelaMediaLayout& input) {
    const auto sampleFormat = input.interleaved ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_FLTP;
    SwrContext* planar = nullptr;
    check(swr_alloc_set_opts2(&planar, &encoder_->ch_layout, AV_SAMPLE_FMT_FLTP, encoder_->sample_rate,
                              &encoder_->ch_layout, sampleFormat, encoder_->sample_rate, 0, nullptr),
          "No se puede preparar el audio");
    planar_.reset(planar);
    check(swr_init(planar_.get()), "No se puede preparar el audio");
    fifo_.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, encoder_->ch_layout.nb_channels, encoder_->frame_size));
    if (!fifo_) throw std::bad_alloc();
    frame_->format = AV_SAMPLE_FMT_FLTP;
    frame_->nb_samples = encoder_->frame_size;
    frame_->sample_rate = encoder_->sample_rate;
    check(av_channel_layout_copy(&frame_->ch_layout, &encoder_->ch_layout), "No se puede preparar el audio");
    check(av_frame_get_buffer(frame_.get(), 0), "No se puede preparar el audio");
    scratch_.resize(static_cast<std::size_t>(encoder_->ch_layout.nb_channels));
}

void AacWriter::write(const float* const* channels, std::uint32_t frames) {
    std::vector<std::uint8_t*> planes;
    for (auto& plane : scratch_) {
        plane.resize(frames);
        planes.push_back(reinterpret_cast<std::uint8_t*>(plane.data()));
    }
    auto* input = reinterpret_cast<const std::uint8_t**>(const_cast<const float**>(channels));
    const int count = static_cast<int>(frames);
    const int converted =
        check(swr_convert(planar_.get(), planes.data(), count, input, count), "No se puede preparar el audio");
    if (av_audio_fifo_write(fifo_.get(), reinterpret_cast<void**>(planes.data()), converted) < converted)
        throw std::runtime_error("No queda memoria para el audio");
    framesTaken_ += converted;
    while (av_audio_fifo_size(fifo_.get()) >= encoder_->frame_size) encode(encoder_->frame_size);
    if (auto loss = file_.takeLoss()) throw std::runtime_error(*loss);
}

void AacWriter::close() {
    finish();
    std::string problems = file_.takeLoss().value_or("");
    // Without audio a plain file would have no track at all, where the fragmented one has an empty one.
    if (framesHeld() > 0) {
        try {
            completePlain(file_.descriptor(), *encoder_, {file_.leadingSamples(), framesHeld()}, budget_);
        } catch (const std::runtime_error& failure) {
            problems += (problems.empty() ? "" : "; ") + std::string(failure.what());
        }
    }
    if (!problems.empty()) throw std::runtime_error(problems);
}

void AacWriter::encode(int samples) {
    check(av_frame_make_writable(frame_.get()), "No se puede codificar el audio");
    frame_->nb_samples = samples;
    av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(frame_->data), samples);
    frame_->pts = samplesSent_;
    samplesSent_ += samples;
    send(frame_.get());
}

void AacWriter::send(const AVFrame* frame) {
    check(avcodec_send_frame(encoder_.get(), frame), "No se puede codificar el audio");
    while (true) {
        const int received = avcodec_receive_packet(encoder_.get(), packet_.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        check(received, "No se puede codificar el audio");
        const std::int64_t start = packet_->pts;
        file_.add(*packet_, start, framesWithin(start, start + packet_->duration, samplesSent_));
    }
}

void AacWriter::finish() {
    if (const int left = av_audio_fifo_size(fifo_.get()); left > 0) encode(left);
    send(nullptr);
    file_.finish();
}

}  // namespace platform::simulated::media
