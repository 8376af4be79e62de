#include "fragmented_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "owner_only_file.h"
#include "system_failure.h"

namespace platform::simulated::media {
namespace {

// The header goes out at once, before any audio, so that losing a fragment can never take the header with it
// and leave a file that nothing plays. (A delayed header would carry an edit list for the encoder's priming,
// which FFmpeg does not apply to fragmented files anyway.) No index of fragments is written at the end: it
// would still list a fragment that was lost, and players find the fragments without it, as they must in the
// file of a recorder that was killed. Fragments are cut here, not by the muxer, whose own rule knows only
// one length.
constexpr const char* fragmentFlags = "empty_moov+default_base_moof+skip_trailer+frag_custom";
// A recorder killed in its first second keeps what it heard after a quarter of one; after that, fragments of
// a second: what a kill can lose, and the unit in which a full disk loses audio.
constexpr double firstFragmentSeconds = 0.25;

std::string secondsText(std::int64_t frames, double sampleRate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(frames) / sampleRate);
    return text;
}

}  // namespace

FragmentedFile::FragmentedFile(const std::filesystem::path& path, const AVCodecContext& encoder, WriteBudget& budget)
    : file_(createOwnerOnly(path)),
      output_(file_.get(), budget),
      samplesBase_{1, encoder.sample_rate},
      sampleRate_(encoder.sample_rate),
      nextCut_(static_cast<std::int64_t>(firstFragmentSeconds * sampleRate_)) {
    startFile(encoder);
}

void FragmentedFile::startFile(const AVCodecContext& encoder) {
    AVFormatContext* format = nullptr;
    check(avformat_alloc_output_context2(&format, nullptr, mpeg4AudioMuxer, nullptr), "No hay escritor de MPEG-4");
    format_.reset(format);
    AVStream* stream = avformat_new_stream(format, nullptr);
    if (!stream) throw std::bad_alloc();
    check(avcodec_parameters_from_context(stream->codecpar, &encoder), "No se puede describir el audio");
    stream->time_base = samplesBase_;
    format->pb = output_.context();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // A finished fragment goes to the file at once, not whenever the IO buffer next fills.
    format->flush_packets = 1;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", fragmentFlags, 0);
    const int started = avformat_write_header(format, &options);
    av_dict_free(&options);
    check(started, "No se puede empezar el archivo");
    avio_flush(output_.context());
    check(output_.failure(), "No se puede empezar el archivo");
    if (fdatasync(file_.get()) != 0) fail("No se puede guardar el archivo", errno);
    wholeEnd_ = output_.position();
}

void FragmentedFile::add(AVPacket& packet, std::int64_t start, std::int64_t frames) {
    // The packet that starts at or past the cut begins the next fragment.
    if (pending_.start && start >= nextCut_) cut();
    AVStream* stream = format_->streams[0];
    av_packet_rescale_ts(&packet, samplesBase_, stream->time_base);
    packet.stream_index = stream->index;
    const int written = av_interleaved_write_frame(format_.get(), &packet);
    const bool lost = settle();
    if (written < 0 && !lost) {
        framesLost_ += frames;
        check(written, "No se puede escribir el archivo");
    }
    if (!pending_.start) pending_.start = start;
    pending_.frames += frames;
}

// A fragment the muxer could not put together is lost like one the disk refused, and recording goes on.
void FragmentedFile::cut() {
    const int flushed = av_write_frame(format_.get(), nullptr);
    if (!settle() && flushed < 0) lose(AVUNERROR(flushed));
    nextCut_ += static_cast<std::int64_t>(sampleRate_);
}

void FragmentedFile::finish() {
    // The last fragment on its own, kept or lost like the others; the trailer then only ends the muxer's work.
    const int flushed = av_write_frame(format_.get(), nullptr);
    if (!settle()) check(flushed, "No se puede completar el archivo");
    const int ended = av_write_trailer(format_.get());
    if (!settle()) check(ended, "No se puede completar el archivo");
}

std::optional<std::string> FragmentedFile::takeLoss() {
    if (unreportedLoss_ == 0) return std::nullopt;
    auto text = lossCause_ + ": se han perdido " + secondsText(unreportedLoss_, sampleRate_) + " s de audio";
    unreportedLoss_ = 0;
    return text;
}

std::int64_t FragmentedFile::leadingSamples() const {
    return firstStart_ && *firstStart_ < 0 ? -*firstStart_ : 0;
}

// After each call into the muxer, which writes either nothing or one whole fragment: keeps what it wrote once
// it is synced, or cuts it off again. True when a fragment was lost.
bool FragmentedFile::settle() {
    avio_flush(output_.context());
    if (const int failure = output_.failure(); failure < 0) {
        lose(AVUNERROR(failure));
        return true;
    }
    if (output_.position() == wholeEnd_) return false;
    if (fdatasync(file_.get()) != 0) {
        lose(errno);
        return true;
    }
    keep();
    return false;
}

void FragmentedFile::keep() {
    wholeEnd_ = output_.position();
    if (!firstStart_) firstStart_ = pending_.start;
    pending_ = {};
}

void FragmentedFile::lose(int cause) {
    framesLost_ += pending_.frames;
    unreportedLoss_ += pending_.frames;
    pending_ = {};
    lossCause_ = causeText(cause);
    // Left in place, the torn part would be overwritten by the next fragment, and any of it beyond that would
    // follow the file's last box.
    if (ftruncate(file_.get(), wholeEnd_) != 0)
        lossCause_ += " (y el fragmento incompleto no se pudo quitar: " + causeText(errno) + ")";
    output_.restartAt(wholeEnd_);
}

}  // namespace platform::simulated::media
