// The audio path: the IO callback mixes each cycle, the meter adds up its levels and the writer encodes
// it, resampling first when the graph runs at another rate than the file.

#include <platform/avfaudio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "capture/recorder.h"
#include "capture/recorder_error.h"
#include "frame/emit.h"

namespace ca = platform::coreaudio;
namespace av = platform::avfaudio;

void Recorder::startIO() {
    const std::weak_ptr<Recorder> weak = shared_from_this();
    const auto registered =
        graph_.registerIO(ioQueue_, [weak](const ca::AudioTimeStamp*, const ca::AudioBufferList* input,
                                           const ca::AudioTimeStamp*, ca::AudioBufferList*, const ca::AudioTimeStamp*) {
            if (const auto recorder = weak.lock()) recorder->handle(input);
        });
    if (registered != ca::kAudioHardwareNoError || !graph_.registered()) {
        throw RecorderError("ioproc-failed", "No se pudo registrar el proceso de entrada y salida", registered);
    }
    const auto started = graph_.start();
    if (started != ca::kAudioHardwareNoError) {
        throw RecorderError("start-failed", "No se pudo arrancar la captura", started);
    }
    // A new graph is given as long to call back as one that has just gone quiet.
    lastCallbackAt_ = std::chrono::steady_clock::now();
}

void Recorder::handle(const ca::AudioBufferList* inputData) {
    if (!captureFormat_) return;
    ++callbacks_;
    lastCallbackAt_ = std::chrono::steady_clock::now();
    if (inputData == nullptr || inputData->mNumberBuffers == 0) return;
    const auto sources = Mixing::assign(*inputData, micChannelCount_, tapChannelCount_, tapFirst_, otherChannelCount_);
    const auto frames = Mixing::frameCount(sources);
    if (frames == 0) return;
    auto buffer = av::AVAudioPCMBuffer::make(captureFormat_, frames);
    if (!buffer || buffer->floatChannelData() == nullptr) return;
    buffer->setFrameLength(frames);
    float* stereo = buffer->floatChannelData()[0];
    std::memset(stereo, 0, sizeof(float) * 2 * frames);
    const auto figures = Mixing::mix(sources, frames, stereo);

    // Neither hand-off waits: a slow disk or meter never holds up the capture.
    meterQueue_.async([weak = weak_from_this(), figures] {
        const auto self = weak.lock();
        if (!self) return;
        auto& levels = self->levels_;
        levels.micSquares += figures.micSquares;
        levels.tapSquares += figures.tapSquares;
        levels.frames += figures.frames;
        levels.micPeak = std::max(levels.micPeak, figures.micPeak);
        levels.tapPeak = std::max(levels.tapPeak, figures.tapPeak);
    });
    writerQueue_.async([weak = weak_from_this(), buffer = std::move(buffer)] {
        if (const auto recorder = weak.lock()) recorder->write(buffer);
    });
}

void Recorder::write(const Buffer& buffer) {
    if (!file_ || stopping_) return;
    Buffer toWrite = buffer;
    if (converter_) {
        toWrite = convert(buffer, *converter_);
        if (!toWrite) return;
    }
    if (toWrite->frameLength() == 0) return;
    av::NSError error;
    if (!file_->write(*toWrite, &error)) reportLostAudio(error.localizedDescription);
    // What the file holds, not what was handed to it: a full disk loses frames already taken.
    framesWritten_ = file_->length();
}

// Every loss is a diagnostic line; the first one is also told to the application, once.
void Recorder::reportLostAudio(const std::string& description) {
    Emit::debug("[record] Error escribiendo audio: " + description);
    if (std::exchange(lostAudioReported_, true)) return;
    Emit::event("warning", {{"code", "write-failed"},
                            {"message", "No se pudo guardar parte del audio; la grabación sigue: " + description}});
}

Recorder::Buffer Recorder::convert(const Buffer& buffer, av::AVAudioConverter& converter) const {
    if (!fileFormat_) return nullptr;
    const double ratio = fileFormat_->sampleRate() / buffer->format()->sampleRate();
    const auto capacity = static_cast<std::uint32_t>(std::ceil(buffer->frameLength() * ratio)) + 64;
    auto output = av::AVAudioPCMBuffer::make(fileFormat_, capacity);
    if (!output) return nullptr;
    // The converter is handed the whole buffer once; asked again, it is told there is nothing more yet.
    Buffer input = buffer;
    av::NSError error;
    const auto status =
        converter.convert(*output, &error, [&input](std::uint32_t, av::AVAudioConverterInputStatus* given) {
            *given = input ? av::AVAudioConverterInputStatus::haveData : av::AVAudioConverterInputStatus::noDataNow;
            return std::exchange(input, nullptr);
        });
    if (status == av::AVAudioConverterOutputStatus::error) {
        Emit::debug("[record] Error adaptando la frecuencia: " + error.localizedDescription);
        return nullptr;
    }
    return output;
}

void Recorder::configureConversion() {
    if (!fileFormat_) return;
    const auto format = av::AVAudioFormat::make(av::AVAudioCommonFormat::pcmFormatFloat32, sampleRate_, 2, true);
    if (!format) throw RecorderError("format-failed", "No se pudo crear el formato de audio");
    const bool sameRate = format->sampleRate() == fileFormat_->sampleRate();
    auto converter = sameRate ? nullptr : av::AVAudioConverter::make(format, fileFormat_);
    if (!sameRate && !converter) {
        throw RecorderError("format-failed", "No se puede adaptar la frecuencia del audio al reanudar");
    }
    writerQueue_.sync([this, &converter] { converter_ = std::move(converter); });
    captureFormat_ = format;
}
