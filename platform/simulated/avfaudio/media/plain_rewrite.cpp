#include "plain_rewrite.h"

#include <optional>
#include <stdexcept>

#include "descriptor_io.h"

namespace platform::simulated::media {
namespace {

InputFormat openFragmented(AVIOContext* input) {
    AVFormatContext* format = avformat_alloc_context();
    if (!format) throw std::bad_alloc();
    format->pb = input;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Frees the context when it fails.
    check(avformat_open_input(&format, nullptr, av_find_input_format("mp4"), nullptr),
          "No se puede leer el archivo fragmentado");
    InputFormat opened(format);
    if (opened->nb_streams != 1) throw std::runtime_error("El archivo fragmentado no tiene un solo flujo de audio");
    return opened;
}

OutputFormat startPlain(AVIOContext* output, const AVCodecContext& encoder) {
    AVFormatContext* format = nullptr;
    check(avformat_alloc_output_context2(&format, nullptr, "ipod", nullptr), "No hay escritor de MPEG-4");
    OutputFormat started(format);
    AVStream* stream = avformat_new_stream(format, nullptr);
    if (!stream) throw std::bad_alloc();
    check(avcodec_parameters_from_context(stream->codecpar, &encoder), "No se puede describir el audio");
    stream->time_base = {1, encoder.sample_rate};
    format->pb = output;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // In the default timescale of milliseconds the edit list, and so the file's duration, would be rounded.
    AVDictionary* options = nullptr;
    av_dict_set_int(&options, "movie_timescale", encoder.sample_rate, 0);
    const int written = avformat_write_header(format, &options);
    av_dict_free(&options);
    check(written, "No se puede empezar el archivo");
    return started;
}

// Packets in the encoder's timeline, counted in samples: the first starts `priming` samples before the
// audio, and the last ends where the audio did. A muxer makes its edit list of exactly that.
class PacketCopy {
public:
    PacketCopy(AVFormatContext& input, AVFormatContext& output, const AVCodecContext& encoder, std::int64_t samples)
        : input_(input),
          output_(output),
          priming_(encoder.initial_padding),
          samples_(samples),
          samplesBase_{1, encoder.sample_rate} {}

    void run() {
        const AVRational inputBase = input_.streams[0]->time_base;
        while (true) {
            const int read = av_read_frame(&input_, next_.get());
            if (read == AVERROR_EOF) break;
            check(read, "No se puede leer el archivo fragmentado");
            // Where the fragmented file's timeline begins is its demuxer's affair; only spacing is kept.
            const std::int64_t at = av_rescale_q(next_->dts, inputBase, samplesBase_);
            if (!shift_) shift_ = -priming_ - at;
            next_->pts = next_->dts = at + *shift_;
            if (holding_) writeHeld(next_->dts);
            av_packet_move_ref(held_.get(), next_.get());
            holding_ = true;
        }
        if (holding_) writeHeld(samples_);
    }

private:
    void writeHeld(std::int64_t end) {
        held_->duration = end - held_->dts;
        if (held_->duration <= 0) throw std::runtime_error("Los paquetes no cuadran con el audio escrito");
        AVStream* stream = output_.streams[0];
        held_->stream_index = stream->index;
        av_packet_rescale_ts(held_.get(), samplesBase_, stream->time_base);
        const int written = av_write_frame(&output_, held_.get());
        av_packet_unref(held_.get());
        check(written, "No se puede escribir el archivo");
    }

    AVFormatContext& input_;
    AVFormatContext& output_;
    const std::int64_t priming_;
    const std::int64_t samples_;
    const AVRational samplesBase_;
    std::optional<std::int64_t> shift_;
    Packet held_ = makePacket();
    Packet next_ = makePacket();
    bool holding_ = false;
};

}  // namespace

void rewritePlain(int fragmented, const AVCodecContext& encoder, std::int64_t samples,
                  const std::filesystem::path& path) {
    ReplacementFile plain(path);
    {
        DescriptorIo reading(fragmented, DescriptorIo::Access::read);
        DescriptorIo writing(plain.descriptor(), DescriptorIo::Access::write);
        const auto input = openFragmented(reading.context());
        const auto output = startPlain(writing.context(), encoder);
        PacketCopy(*input, *output, encoder, samples).run();
        check(av_write_trailer(output.get()), "No se puede completar el archivo");
    }
    plain.replaceTarget();
}

}  // namespace platform::simulated::media
