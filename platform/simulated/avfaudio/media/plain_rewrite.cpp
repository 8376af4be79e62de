#include "plain_rewrite.h"

#include <stdexcept>

#include "descriptor_io.h"
#include "file_place.h"
#include "replacement_file.h"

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
    check(avformat_alloc_output_context2(&format, nullptr, mpeg4AudioMuxer, nullptr), "No hay escritor de MPEG-4");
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

// Packets in the encoder's timeline, counted in samples: the first starts `leadingSamples` before the audio,
// each lasts one encoder frame, and the last ends where the audio did. A muxer makes its edit list of exactly
// that.
class PacketCopy {
public:
    PacketCopy(AVFormatContext& input, AVFormatContext& output, const AVCodecContext& encoder,
               const PlainTimeline& timeline)
        : input_(input),
          output_(output),
          frameSamples_(encoder.frame_size),
          timeline_(timeline),
          samplesBase_{1, encoder.sample_rate} {}

    void run() {
        while (true) {
            const int read = av_read_frame(&input_, next_.get());
            if (read == AVERROR_EOF) break;
            check(read, "No se puede leer el archivo fragmentado");
            next_->pts = next_->dts = copied_ * frameSamples_ - timeline_.leadingSamples;
            ++copied_;
            if (holding_) writeHeld(next_->dts);
            av_packet_move_ref(held_.get(), next_.get());
            holding_ = true;
        }
        if (holding_) writeHeld(timeline_.frames);
    }

private:
    void writeHeld(std::int64_t end) {
        held_->duration = end - held_->dts;
        if (held_->duration <= 0 || held_->duration > frameSamples_)
            throw std::runtime_error("Los paquetes no cuadran con el audio escrito");
        AVStream* stream = output_.streams[0];
        held_->stream_index = stream->index;
        av_packet_rescale_ts(held_.get(), samplesBase_, stream->time_base);
        const int written = av_write_frame(&output_, held_.get());
        av_packet_unref(held_.get());
        check(written, "No se puede escribir el archivo");
    }

    AVFormatContext& input_;
    AVFormatContext& output_;
    const std::int64_t frameSamples_;
    const PlainTimeline timeline_;
    const AVRational samplesBase_;
    std::int64_t copied_ = 0;
    Packet held_ = makePacket();
    Packet next_ = makePacket();
    bool holding_ = false;
};

}  // namespace

void rewritePlain(int fragmented, const AVCodecContext& encoder, const PlainTimeline& timeline, WriteBudget& budget) {
    const auto place = FilePlace::of(fragmented);
    ReplacementFile plain(place);
    {
        DescriptorIo reading(fragmented);
        DescriptorIo writing(plain.descriptor(), budget);
        const auto input = openFragmented(reading.context());
        const auto output = startPlain(writing.context(), encoder);
        PacketCopy(*input, *output, encoder, timeline).run();
        check(av_write_trailer(output.get()), "No se puede completar el archivo");
        avio_flush(writing.context());
        check(writing.failure(), "No se puede escribir el archivo completado");
    }
    plain.replace(fragmented);
}

}  // namespace platform::simulated::media
