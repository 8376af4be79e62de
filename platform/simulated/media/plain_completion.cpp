#include "plain_completion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include "descriptor_io.h"
#include "index_capture.h"
#include "sample_chunks.h"
#include "system_failure.h"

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
// that. Where each packet lies in the file goes to `chunks`.
class PacketCopy {
public:
    PacketCopy(AVFormatContext& input, AVFormatContext& output, const AVCodecContext& encoder,
               const PlainTimeline& timeline, SampleChunks& chunks)
        : input_(input),
          output_(output),
          frameSamples_(encoder.frame_size),
          timeline_(timeline),
          samplesBase_{1, encoder.sample_rate},
          chunks_(chunks) {}

    void run() {
        while (true) {
            const int read = av_read_frame(&input_, next_.get());
            if (read == AVERROR_EOF) break;
            check(read, "No se puede leer el archivo fragmentado");
            chunks_.add(next_->pos, next_->size);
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
    SampleChunks& chunks_;
    std::int64_t copied_ = 0;
    Packet held_ = makePacket();
    Packet next_ = makePacket();
    bool holding_ = false;
};

// The plain file's movie box, its packets where they lie in `file`.
std::vector<std::uint8_t> indexOf(int file, const AVCodecContext& encoder, const PlainTimeline& timeline,
                                  SampleChunks& chunks) {
    DescriptorIo reading(file);
    IndexCapture index;
    const auto input = openFragmented(reading.context());
    const auto output = startPlain(index.context(), encoder);
    PacketCopy(*input, *output, encoder, timeline, chunks).run();
    index.keepFromHere();
    check(av_write_trailer(output.get()), "No se puede completar el archivo");
    return chunks.placeIn(index.kept());
}

// 0 once all of `bytes` is at `offset`, else the cause.
int writeAt(int file, const std::vector<std::uint8_t>& bytes, std::int64_t offset) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto result =
            pwrite(file, bytes.data() + written, bytes.size() - written, offset + static_cast<std::int64_t>(written));
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) return errno;
        written += static_cast<std::size_t>(result);
    }
    return 0;
}

// After the last fragment, and on the disk before the file is made to use it. A part that was written is cut
// off again on failure, so that nothing but whole boxes follows the fragments.
void appendIndex(int file, std::int64_t end, const std::vector<std::uint8_t>& index, WriteBudget& budget) {
    const std::string what = "No se puede escribir el índice del archivo";
    const auto size = static_cast<std::int64_t>(index.size());
    if (!budget.allows(size)) fail(what, ENOSPC);
    int cause = writeAt(file, index, end);
    if (cause == 0 && fdatasync(file) != 0) cause = errno;
    if (cause == 0) {
        budget.spend(size);
        return;
    }
    if (ftruncate(file, end) != 0) fail(what + " ni quitar lo que se escribió de él", cause);
    fail(what, cause);
}

// One media-data box from the end of the file type box up to the index: the fragments' own boxes become part
// of it, and its packets are found through the index alone.
void markPlain(int file, std::int64_t indexStart, std::int64_t firstPacket) {
    std::vector<std::uint8_t> fileType(8);
    const auto read = pread(file, fileType.data(), fileType.size(), 0);
    if (read < 0) fail("No se puede leer el principio del archivo", errno);
    std::int64_t typeEnd = 0;
    for (std::size_t i = 0; i < 4; ++i) typeEnd = (typeEnd << 8) | fileType[i];
    constexpr std::int64_t mediaHeader = 16;
    const bool asWritten = read == 8 && std::string(fileType.begin() + 4, fileType.end()) == "ftyp" && typeEnd >= 8 &&
                           typeEnd + mediaHeader <= firstPacket;
    if (!asWritten) throw std::runtime_error("El archivo no empieza como se escribió");
    // A size of 1 says that the real one follows the type, in 64 bits.
    std::vector<std::uint8_t> media{0, 0, 0, 1, 'm', 'd', 'a', 't'};
    const auto mediaSize = static_cast<std::uint64_t>(indexStart - typeEnd);
    for (int shift = 56; shift >= 0; shift -= 8) media.push_back(static_cast<std::uint8_t>(mediaSize >> shift));
    if (const int cause = writeAt(file, media, typeEnd); cause != 0) fail("No se puede completar el archivo", cause);
    if (fdatasync(file) != 0) fail("No se puede guardar el archivo completado", errno);
}

}  // namespace

void completePlain(int file, const AVCodecContext& encoder, const PlainTimeline& timeline, WriteBudget& budget) {
    struct stat status {};
    if (fstat(file, &status) != 0) fail("No se puede examinar el archivo", errno);
    if (status.st_nlink == 0) throw std::runtime_error("El archivo se borró mientras se escribía");
    SampleChunks chunks;
    const auto index = indexOf(file, encoder, timeline, chunks);
    appendIndex(file, status.st_size, index, budget);
    markPlain(file, status.st_size, chunks.firstPosition());
}

}  // namespace platform::simulated::media
