#include <platform/avfaudio.h>

#include <sstream>

#include "avfaudio/format_layout.h"
#include "avfaudio/ns_error.h"
#include "media/media_library.h"
#include "world/world.h"

namespace platform::avfaudio {
namespace {

// Completes the file of an AVAudioFile let go without `close`: nobody is left to tell how that went.
struct WriterClose {
    const OrvelaMediaApi* media;
    void operator()(OrvelaMediaWriter* writer) const { media->closeWriter(writer, nullptr, nullptr); }
};
using Writer = std::unique_ptr<OrvelaMediaWriter, WriterClose>;

std::string describe(const AudioFileSettings& settings) {
    std::ostringstream text;
    text << settings.sampleRate << " Hz, " << settings.channels << " canales";
    return text.str();
}

// The simulated Mac's disk, as the world has it now: full past `fileWriteFailsAfterBytes`, when that is set.
int roomInWorld(std::int64_t bytesAfterWrite) noexcept {
    const auto& limit = simulated::World::instance().now().audio.failures.fileWriteFailsAfterBytes;
    return !limit || bytesAfterWrite <= *limit;
}

class EncodedFile final : public AVAudioFile {
public:
    EncodedFile(Writer writer, AVAudioFormatRef format) : writer_(std::move(writer)), format_(std::move(format)) {}

    const AVAudioFormatRef& processingFormat() const override { return format_; }

    bool write(const AVAudioPCMBuffer& buffer, NSError* error) override {
        if (!buffer.format() || !sameLayout(*buffer.format(), *format_)) {
            report(error, "El búfer no está en el formato de proceso del archivo");
            return false;
        }
        if (!writer_) {
            report(error, "El archivo ya está cerrado");
            return false;
        }
        if (buffer.frameLength() == 0) return true;
        // Only read: the buffer's accessor is not const, but nothing is written through it here.
        const float* const* channels = buffer.floatChannelData();
        OrvelaMediaError mediaError{};
        if (media().write(writer_.get(), channels, buffer.frameLength(), &mediaError)) return true;
        report(error, mediaError.description);
        return false;
    }

    std::int64_t length() const override { return writer_ ? media().framesHeld(writer_.get()) : closedLength_; }

    bool close(NSError* error) override {
        if (!writer_) return true;
        OrvelaMediaError mediaError{};
        const bool closed = media().closeWriter(writer_.release(), &closedLength_, &mediaError);
        if (!closed) report(error, mediaError.description);
        return closed;
    }

private:
    const OrvelaMediaApi& media() const { return *writer_.get_deleter().media; }

    Writer writer_;
    AVAudioFormatRef format_;
    std::int64_t closedLength_ = 0;
};

}  // namespace

std::shared_ptr<AVAudioFile> AVAudioFile::openForWriting(const std::filesystem::path& path,
                                                         const AudioFileSettings& settings,
                                                         AVAudioCommonFormat commonFormat, bool interleaved,
                                                         NSError* error) {
    if (settings.formatID != kAudioFormatMPEG4AAC) {
        report(error, "Solo se pueden escribir archivos AAC");
        return nullptr;
    }
    auto format = AVAudioFormat::make(commonFormat, settings.sampleRate, settings.channels, interleaved);
    if (!format) {
        report(error, "Formato de audio no válido para un archivo: " + describe(settings));
        return nullptr;
    }
    const auto& library = simulated::mediaLibrary();
    if (!library.api) {
        report(error, "No se pudo cargar la biblioteca de audio: " + library.loadFailure);
        return nullptr;
    }
    OrvelaMediaError mediaError{};
    Writer writer(library.api->openWriter(path.c_str(), layoutOf(*format), settings.bitRate, roomInWorld, &mediaError),
                  {library.api});
    if (!writer) {
        report(error, mediaError.description);
        return nullptr;
    }
    return std::make_shared<EncodedFile>(std::move(writer), std::move(format));
}

}  // namespace platform::avfaudio
