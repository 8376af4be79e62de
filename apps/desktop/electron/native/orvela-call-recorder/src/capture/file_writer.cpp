#include "capture/file_writer.h"

#include <cmath>
#include <utility>

#include "capture/output_place.h"
#include "events/emit.h"

namespace av = platform::avfaudio;
namespace dispatch = platform::dispatch;

namespace {

RecorderError fileFailed(const std::string& why) {
    return RecorderError("file-failed", "No se pudo abrir el fichero de salida: " + why);
}

}  // namespace

FileWriter::FileWriter()
    : queue_(dispatch::Queue::serial("orvela.call-recorder.writer", dispatch::QualityOfService::userInitiated)) {}

FileWriter::~FileWriter() {
    if (drainTimer_) drainTimer_->cancel();
    queue_.sync([] {});
}

void FileWriter::open(const std::filesystem::path& output, const av::AudioFileSettings& settings,
                      av::AVAudioFormatRef fileFormat, OpenFailure failed) {
    queue_.async([state = state_, output, settings, fileFormat = std::move(fileFormat), failed = std::move(failed)] {
        state->fileFormat = fileFormat;
        state->converter.reset();
        state->framesWritten.store(0, std::memory_order_release);
        state->open(output, settings);
        if (state->openFailure) failed(*state->openFailure);
    });
}

void FileWriter::State::open(const std::filesystem::path& output, const av::AudioFileSettings& settings) {
    file.reset();
    openFailure.reset();
    try {
        RecordingFile created(OutputPlace::hiddenBeside(output));
        av::NSError error;
        auto opened = av::AVAudioFile::openForWriting(created.path(), settings,
                                                      av::AVAudioCommonFormat::pcmFormatFloat32, true, &error);
        if (!opened) {
            created.remove();
            throw fileFailed(error.localizedDescription);
        }
        created.moveTo(output, recording ? &*recording : nullptr);
        recording.reset();
        recording.emplace(std::move(created));
        file = std::move(opened);
    } catch (const RecorderError& error) {
        openFailure = error;
    } catch (const std::exception& error) {
        openFailure = fileFailed(error.what());
    }
}

std::optional<RecorderError> FileWriter::openFailure() const {
    std::optional<RecorderError> failure;
    queue_.sync([&] { failure = state_->openFailure; });
    return failure;
}

bool FileWriter::placedFile() const {
    bool placed = false;
    queue_.sync([&] { placed = state_->recording.has_value(); });
    return placed;
}

void FileWriter::keepDraining(BlockRing& blocks, std::chrono::nanoseconds period) {
    if (drainTimer_) return;
    drainTimer_ = dispatch::Timer::on(queue_, period, period, [state = state_, &blocks] { state->drain(blocks); });
}

void FileWriter::drain(BlockRing& blocks) {
    queue_.async([state = state_, &blocks] { state->drain(blocks); });
}

bool FileWriter::prepare(BlockRing& blocks, const av::AVAudioFormatRef& format, std::uint32_t frames,
                         std::size_t count) {
    bool prepared = false;
    queue_.sync([&] { prepared = blocks.prepare(format, frames, count); });
    return prepared;
}

// Without an open file the blocks stay in the ring, for the file being opened.
void FileWriter::State::drain(BlockRing& blocks) {
    if (!file) return;
    for (auto block = blocks.front(); block; block = blocks.front()) {
        write(block);
        blocks.release();
    }
}

void FileWriter::useConverter(std::shared_ptr<av::AVAudioConverter> converter) {
    queue_.sync([&] { state_->converter = std::move(converter); });
}

std::int64_t FileWriter::framesWrittenSoFar() const {
    queue_.sync([] {});
    return framesWritten();
}

std::int64_t FileWriter::framesWritten() const {
    return state_->framesWritten.load(std::memory_order_acquire);
}

void FileWriter::finish() {
    if (drainTimer_) drainTimer_->cancel();
    drainTimer_.reset();
    queue_.sync([state = state_] {
        if (!state->file) return;
        av::NSError error;
        if (!state->file->close(&error)) {
            Emit::event("warning", {{"code", "file-unfinished"},
                                    {"message", "No se pudo completar el archivo; queda tal como se grabó: " +
                                                    error.localizedDescription}});
        }
        state->framesWritten.store(state->file->length(), std::memory_order_release);
        state->file.reset();
    });
}

void FileWriter::abandon() {
    queue_.sync([state = state_] { state->file.reset(); });
}

void FileWriter::discard() {
    queue_.sync([state = state_] {
        state->file.reset();
        if (state->recording) state->recording->remove();
        state->recording.reset();
    });
}

FileWriter::Written FileWriter::letGo() {
    Written written;
    queue_.sync([state = state_, &written] {
        if (!state->recording) return;
        written = {state->recording->location(), state->recording->size()};
        state->recording.reset();
    });
    return written;
}

void FileWriter::State::write(const Buffer& buffer) {
    const auto toWrite = converter ? convert(buffer) : buffer;
    if (!toWrite || toWrite->frameLength() == 0) return;
    av::NSError error;
    if (!file->write(*toWrite, &error)) reportLoss(error.localizedDescription);
    // What the file holds, not what was handed to it: a full disk loses frames already taken.
    framesWritten.store(file->length(), std::memory_order_release);
}

// The converter is handed the whole buffer once; asked again, it is told there is nothing more yet.
FileWriter::Buffer FileWriter::State::convert(const Buffer& buffer) const {
    if (!fileFormat) return nullptr;
    const double ratio = fileFormat->sampleRate() / buffer->format()->sampleRate();
    const auto capacity = static_cast<std::uint32_t>(std::ceil(buffer->frameLength() * ratio)) + 64;
    auto output = av::AVAudioPCMBuffer::make(fileFormat, capacity);
    if (!output) return nullptr;
    Buffer input = buffer;
    av::NSError error;
    const auto status =
        converter->convert(*output, &error, [&input](std::uint32_t, av::AVAudioConverterInputStatus* given) {
            *given = input ? av::AVAudioConverterInputStatus::haveData : av::AVAudioConverterInputStatus::noDataNow;
            return std::exchange(input, nullptr);
        });
    if (status == av::AVAudioConverterOutputStatus::error) {
        Emit::debug("[record] Error adaptando la frecuencia: " + error.localizedDescription);
        return nullptr;
    }
    return output;
}

// Every loss is a diagnostic line; the first one is also told to the application, once.
void FileWriter::State::reportLoss(const std::string& description) {
    Emit::debug("[record] Error escribiendo audio: " + description);
    if (std::exchange(lossReported, true)) return;
    Emit::event("warning", {{"code", "write-failed"},
                            {"message", "No se pudo guardar parte del audio; la grabación sigue: " + description}});
}
