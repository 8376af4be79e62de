#include "capture/file_writer.h"

#include <cmath>
#include <utility>

#include "events/emit.h"

namespace av = platform::avfaudio;
namespace dispatch = platform::dispatch;

FileWriter::FileWriter()
    : queue_(dispatch::Queue::serial("orvela.call-recorder.writer", dispatch::QualityOfService::userInitiated)) {}

void FileWriter::begin(std::shared_ptr<av::AVAudioFile> file, av::AVAudioFormatRef fileFormat) {
    queue_.sync([&] {
        state_->file = std::move(file);
        state_->fileFormat = std::move(fileFormat);
        state_->converter.reset();
        state_->framesWritten = 0;
    });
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

void FileWriter::State::drain(BlockRing& blocks) {
    for (auto block = blocks.front(); block; block = blocks.front()) {
        write(block);
        blocks.release();
    }
}

void FileWriter::useConverter(std::shared_ptr<av::AVAudioConverter> converter) {
    queue_.sync([&] { state_->converter = std::move(converter); });
}

std::int64_t FileWriter::framesWritten() const {
    std::int64_t frames = 0;
    queue_.sync([&] { frames = state_->framesWritten; });
    return frames;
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
        state->framesWritten = state->file->length();
        state->file.reset();
    });
}

void FileWriter::abandon() {
    queue_.sync([state = state_] { state->file.reset(); });
}

void FileWriter::State::write(const Buffer& buffer) {
    if (!file) return;
    const auto toWrite = converter ? convert(buffer) : buffer;
    if (!toWrite || toWrite->frameLength() == 0) return;
    av::NSError error;
    if (!file->write(*toWrite, &error)) reportLoss(error.localizedDescription);
    // What the file holds, not what was handed to it: a full disk loses frames already taken.
    framesWritten = file->length();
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
