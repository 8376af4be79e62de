// The audio path: the IO callback mixes each cycle, the meter adds up its levels and the writer encodes
// it, resampling first when the graph runs at another rate than the file.

#include <platform/avfaudio.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "capture/recorder.h"
#include "capture/recorder_error.h"
#include "events/emit.h"

namespace ca = platform::coreaudio;
namespace av = platform::avfaudio;

namespace {

// Some 85 ms at 48 kHz: a dozen hand-overs a second.
constexpr std::uint32_t framesPerBlock = 4096;
// At any rate, room for what is heard while the file is being opened (loading the encoder took up to 1.2 s on a
// machine loaded five times over), or while the writer falls behind.
constexpr double ringSeconds = 2;
// No real device runs faster; a rate beyond it gets no more room.
constexpr double fastestRate = 768000;
// More buffers than this in one cycle cost one allocation, the first time.
constexpr std::size_t sourceBuffers = 64;

// When the cycle's first frame was captured, as the platform says; when it does not, now.
std::chrono::steady_clock::time_point capturedAt(const ca::AudioTimeStamp* inputTime) {
    if (inputTime == nullptr || inputTime->mHostTime == 0) return std::chrono::steady_clock::now();
    return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::nanoseconds(inputTime->mHostTime)));
}

}  // namespace

void Recorder::startIO() {
    const std::weak_ptr<Recorder> weak = shared_from_this();
    const auto registered = graph_.registerIO(
        ioQueue_, [weak](const ca::AudioTimeStamp*, const ca::AudioBufferList* input,
                         const ca::AudioTimeStamp* inputTime, ca::AudioBufferList*, const ca::AudioTimeStamp*) {
            if (const auto recorder = weak.lock()) recorder->handle(input, inputTime);
        });
    if (registered != ca::kAudioHardwareNoError || !graph_.registered()) {
        throw RecorderError("ioproc-failed", "No se pudo registrar el proceso de entrada y salida", registered);
    }
    watch_.expectAfresh();
    systemSilence_.expectAfresh();
    const auto started = graph_.start();
    if (started != ca::kAudioHardwareNoError) {
        throw RecorderError("start-failed", "No se pudo arrancar la captura", started);
    }
}

// Mixes straight into the block being filled, a block's worth at a time for a cycle longer than one.
// Neither hand-off waits, allocates or locks: a slow disk or meter never holds up the capture. When every
// block still waits for the writer, the cycle is dropped, as when no buffer could be had.
void Recorder::handle(const ca::AudioBufferList* inputData, const ca::AudioTimeStamp* inputTime) {
    if (!captureFormat_) return;
    const bool empty = inputData == nullptr || inputData->mNumberBuffers == 0;
    if (!empty) Mixing::assign(*inputData, micChannelCount_, tapChannelCount_, tapFirst_, otherChannelCount_, sources_);
    const auto frames = empty ? 0 : Mixing::frameCount(sources_);
    const auto captured = capturedAt(inputTime);
    watch_.heard(captured, frames, sampleRate_);
    if (empty) return;
    for (std::uint32_t first = 0; first < frames;) {
        const auto count = std::min(frames - first, blocks_.framesPerBlock());
        float* stereo = blocks_.reserve(count);
        if (stereo == nullptr) return;
        const auto figures = Mixing::mix(sources_, first, count, stereo);
        meter_.add(figures);
        systemSilence_.heard(figures, captured);
        blocks_.commit(count);
        first += count;
    }
}

void Recorder::prepareBlocks() {
    sources_.microphone.reserve(sourceBuffers);
    sources_.tap.reserve(sourceBuffers);
    const double rate = std::min(captureFormat_->sampleRate(), fastestRate);
    const auto blockCount = static_cast<std::size_t>(std::ceil(ringSeconds * rate / framesPerBlock));
    if (!writer_.prepare(blocks_, captureFormat_, framesPerBlock, blockCount)) {
        throw RecorderError("format-failed", "No se pudo crear el formato de audio");
    }
}

// The writer takes it in its own time: a graph replaced in a hurry does not wait on the disk.
void Recorder::flushAudio() {
    blocks_.seal();
    writer_.drain(blocks_);
}

// A graph at the rate of the one before goes on into the same blocks, through the same converter.
void Recorder::configureConversion() {
    if (!fileFormat_ || (captureFormat_ && captureFormat_->sampleRate() == sampleRate_)) return;
    const auto format = av::AVAudioFormat::make(av::AVAudioCommonFormat::pcmFormatFloat32, sampleRate_, 2, true);
    if (!format) throw RecorderError("format-failed", "No se pudo crear el formato de audio");
    const bool sameRate = format->sampleRate() == fileFormat_->sampleRate();
    auto converter = sameRate ? nullptr : av::AVAudioConverter::make(format, fileFormat_);
    if (!sameRate && !converter) {
        throw RecorderError("format-failed", "No se puede adaptar la frecuencia del audio al reanudar");
    }
    writer_.useConverter(std::move(converter));
    captureFormat_ = format;
    prepareBlocks();
}
