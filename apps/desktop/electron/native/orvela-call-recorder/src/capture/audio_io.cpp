// The audio path: the IO callback mixes each cycle, the meter adds up its levels and the writer encodes
// it, resampling first when the graph runs at another rate than the file.

#include <platform/avfaudio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "capture/recorder.h"
#include "capture/recorder_error.h"
#include "events/emit.h"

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
    meter_.add(figures);
    writer_.write(std::move(buffer));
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
    writer_.useConverter(std::move(converter));
    captureFormat_ = format;
}
