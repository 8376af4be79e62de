#include "aac_writer.h"

#include <stdexcept>
#include <string>

#include "plain_rewrite.h"

namespace platform::simulated::media {
namespace {

// Fragments of one second: what a killed recorder can lose.
constexpr const char* fragmentMicroseconds = "1000000";
constexpr const char* fragmentFlags = "empty_moov+default_base_moof+delay_moov";

int wholeRate(double sampleRate) {
    if (!isWholeRate(sampleRate))
        throw std::runtime_error("El codificador AAC no acepta la frecuencia de muestreo " + rateText(sampleRate));
    return static_cast<int>(sampleRate);
}

std::string describeSettings(const AVCodecContext& encoder) {
    return std::to_string(encoder.sample_rate) + " Hz, " + std::to_string(encoder.ch_layout.nb_channels) +
           " canales, " + std::to_string(encoder.bit_rate) + " bit/s";
}

}  // namespace

AacWriter::AacWriter(const std::filesystem::path& path, const OrvelaMediaLayout& input, std::int64_t bitRate)
    : path_(path) {
    AVFormatContext* format = nullptr;
    check(avformat_alloc_output_context2(&format, nullptr, "ipod", path.c_str()), "No hay escritor de MPEG-4");
    format_.reset(format);
    // The encoder is tried before the file is touched, so settings it refuses leave no empty file behind.
    openEncoder(input, bitRate);
    file_.emplace(createOwnerOnly(path));
    output_ = std::make_unique<DescriptorIo>(file_->get(), DescriptorIo::Access::write);
    startFile();
    prepareFrames(input);
}

AacWriter::~AacWriter() {
    try {
        finish();
        // Without samples a plain file would have no track at all, where the fragmented one has an empty one.
        if (samplesSent_ > 0) rewritePlain(file_->get(), *encoder_, samplesSent_, path_);
    } catch (const std::exception&) {
        // Nobody is left to tell; what is on disk is the fragmented file, which plays.
    }
}

void AacWriter::openEncoder(const OrvelaMediaLayout& input, std::int64_t bitRate) {
    const AVCodec* codec = avcodec_find_encoder_by_name("aac");
    if (!codec) throw std::runtime_error("No hay codificador AAC");
    encoder_.reset(avcodec_alloc_context3(codec));
    if (!encoder_) throw std::bad_alloc();
    encoder_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder_->sample_rate = wholeRate(input.sampleRate);
    encoder_->time_base = {1, encoder_->sample_rate};
    encoder_->bit_rate = bitRate;
    av_channel_layout_default(&encoder_->ch_layout, static_cast<int>(input.channels));
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(encoder_.get(), codec, nullptr), "El codificador AAC no acepta " + describeSettings(*encoder_));
}

void AacWriter::startFile() {
    AVStream* stream = avformat_new_stream(format_.get(), nullptr);
    if (!stream) throw std::bad_alloc();
    check(avcodec_parameters_from_context(stream->codecpar, encoder_.get()), "No se puede describir el audio");
    stream->time_base = encoder_->time_base;
    format_->pb = output_->context();
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // A finished fragment goes to the file at once, not whenever the IO buffer next fills.
    format_->flush_packets = 1;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", fragmentFlags, 0);
    av_dict_set(&options, "frag_duration", fragmentMicroseconds, 0);
    const int started = avformat_write_header(format_.get(), &options);
    av_dict_free(&options);
    check(started, "No se puede empezar el archivo");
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
    while (av_audio_fifo_size(fifo_.get()) >= encoder_->frame_size) encode(encoder_->frame_size);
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
    AVStream* stream = format_->streams[0];
    while (true) {
        const int received = avcodec_receive_packet(encoder_.get(), packet_.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        check(received, "No se puede codificar el audio");
        av_packet_rescale_ts(packet_.get(), encoder_->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        check(av_interleaved_write_frame(format_.get(), packet_.get()), "No se puede escribir el archivo");
    }
}

void AacWriter::finish() {
    if (const int left = av_audio_fifo_size(fifo_.get()); left > 0) encode(left);
    send(nullptr);
    check(av_write_trailer(format_.get()), "No se puede completar el archivo");
}

}  // namespace platform::simulated::media
