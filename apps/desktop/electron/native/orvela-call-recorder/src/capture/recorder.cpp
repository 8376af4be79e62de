#include "capture/recorder.h"

#include <algorithm>

#include "capture/output_place.h"
#include "capture/recorder_error.h"
#include "cli/durations.h"
#include "cli/signals.h"
#include "cli/stdin_commands.h"
#include "events/emit.h"
#include "events/rounding.h"

namespace ca = platform::coreaudio;
namespace av = platform::avfaudio;
namespace dispatch = platform::dispatch;

namespace {

using namespace std::chrono_literals;

constexpr auto stallCheckDelay = 3s;
constexpr auto captureCheckPeriod = 500ms;
// About a block's worth of audio: the writer keeps up without being woken for every block.
constexpr auto drainPeriod = 80ms;

}  // namespace

Recorder::Recorder(RecordOptions options)
    : options_(std::move(options)),
      ioQueue_(dispatch::Queue::serial("orvela.call-recorder.io", dispatch::QualityOfService::userInteractive)) {}

void Recorder::run() {
    const std::weak_ptr<Recorder> weak = shared_from_this();
    Signals::installExitHandlers([weak] {
        if (const auto recorder = weak.lock()) recorder->stop("signal");
    });
    Stdin::listen([weak](const std::string& command) {
        const auto recorder = weak.lock();
        if (!recorder) return;
        if (command == "stop") recorder->stop("stdin");
        if (command == "final") recorder->follower_.stopResuming();
    });
    try {
        start();
    } catch (const std::exception& error) {
        failStart(error);
    }
    dispatch::runMain();
}

void Recorder::failStart(const std::exception& error) {
    teardown();
    discardEmptyOutput();
    if (const auto* recorderError = dynamic_cast<const RecorderError*>(&error)) {
        Emit::fail(recorderError->code, recorderError->message, recorderError->status);
    }
    Emit::event("error", {{"code", "unknown"}, {"message", error.what()}});
    Emit::exit(1);
}

void Recorder::start() {
    OutputPlace::prepare(options_.output);
    // A second recording of a file being recorded ends before it makes anything; a restart holds it already.
    if (!writer_.placedFile()) OutputPlace::checkFree(options_.output);
    const auto info = prepareCapture();
    const auto format = av::AVAudioFormat::make(av::AVAudioCommonFormat::pcmFormatFloat32, sampleRate_, 2, true);
    if (!format) throw RecorderError("format-failed", "No se pudo crear el formato de audio");
    fileFormat_ = format;
    captureFormat_ = format;
    prepareBlocks();
    startIO();
    watchDevices(info);
    startedAt_ = std::chrono::steady_clock::now();
    emitStarted(info);
    // Only now: loading the encoder holds the dynamic loader's lock, which starting a thread waits for.
    openOutput();
    armTimers();
}

void Recorder::armTimers() {
    const std::weak_ptr<Recorder> weak = shared_from_this();
    const auto interval = saturatingNanoseconds(std::chrono::milliseconds(options_.levelIntervalMs));
    levelTimer_ = dispatch::Timer::onMain(interval, interval, [weak] {
        if (const auto recorder = weak.lock()) recorder->emitLevel();
    });
    // A restart after the microphone fallback counts the length anew, as "seconds" does.
    if (limitTimer_) limitTimer_->cancel();
    const auto limit = std::chrono::duration<double>(std::max(options_.maxSeconds, 0.0));
    limitTimer_ = dispatch::Timer::onMain(std::chrono::duration_cast<std::chrono::nanoseconds>(limit),
                                          std::chrono::nanoseconds::zero(), [weak] {
                                              if (const auto recorder = weak.lock()) recorder->reachLimit();
                                          });
    stallTimer_ = dispatch::Timer::onMain(stallCheckDelay, std::chrono::nanoseconds::zero(), [weak] {
        if (const auto recorder = weak.lock()) recorder->checkStall();
    });
    writer_.keepDraining(blocks_, drainPeriod);
    if (!captureTimer_) {
        captureTimer_ = dispatch::Timer::onMain(captureCheckPeriod, captureCheckPeriod, [weak] {
            if (const auto recorder = weak.lock()) recorder->checkCapture();
        });
    }
    if (options_.followTelephony) startFollowingTelephony();
}

// The file is opened once the capture runs and "started" is reported, as loading the encoder takes longer than
// all the rest of a start: what is heard meanwhile waits in the ring. A file that cannot be opened then ends
// the recording as a failed start does, after "started" and instead of any "stopped".
void Recorder::openOutput() {
    const std::weak_ptr<Recorder> weak = shared_from_this();
    const av::AudioFileSettings settings{av::kAudioFormatMPEG4AAC, sampleRate_, 2, options_.bitRate};
    writer_.open(options_.output, settings, fileFormat_, [weak](const RecorderError& error) {
        dispatch::Queue::main().async([weak, error] {
            if (const auto recorder = weak.lock()) recorder->failStart(error);
        });
    });
}

void Recorder::emitStarted(const CaptureInfo& info) {
    auto excluded = nlohmann::json::array();
    for (const auto& process : info.excluded) excluded.push_back(process.json());
    Emit::event("started",
                {{"output", options_.output.string()},
                 {"sampleRate", sampleRate_},
                 {"microphone", {{"uid", info.micUID}, {"name", info.micName}, {"channels", micChannelCount_}}},
                 {"excludedProcesses", std::move(excluded)},
                 {"channels", {{"left", "microphone"}, {"right", "system"}}},
                 {"followTelephony", options_.followTelephony}});
}

void Recorder::stop(const std::string& reason) {
    if (stopping_) return;
    stopping_ = true;
    if (levelTimer_) levelTimer_->cancel();
    if (telephonyTimer_) telephonyTimer_->cancel();
    telephonyTimer_.reset();
    settleLoss();
    const double wall =
        startedAt_ ? std::chrono::duration<double>(std::chrono::steady_clock::now() - *startedAt_).count() : 0.0;
    stopDevice();
    flushAudio();
    if (const auto failure = writer_.openFailure()) failStart(*failure);
    writer_.finish();
    teardown();
    // Let go before "stopped", so that the application may record into the same file as soon as it hears it.
    const auto [output, bytes] = letGoOfFile();
    const auto frames = writer_.framesWritten();
    const double seconds = secondsOf(frames);
    Emit::event("stopped", {{"reason", reason},
                            {"output", output},
                            {"seconds", seconds > 0 ? seconds : roundToOneDecimal(wall)},
                            {"wallSeconds", roundToOneDecimal(wall)},
                            {"frames", frames},
                            {"bytes", bytes},
                            {"sampleRate", fileFormat_ ? fileFormat_->sampleRate() : sampleRate_}});
    Emit::exit(0);
}

std::pair<std::string, std::int64_t> Recorder::letGoOfFile() {
    const auto written = writer_.letGo();
    if (!written.location) {
        Emit::event("warning", {{"code", "file-moved"},
                                {"message",
                                 "El archivo de la grabación ya no está en su carpeta ni en ninguna otra "
                                 "del disco: se borró o se llevó a otro disco"},
                                {"output", options_.output.string()}});
    }
    return {written.location.value_or(options_.output).string(), written.bytes};
}

double Recorder::writtenSeconds() {
    return secondsOf(writer_.framesWrittenSoFar());
}

void Recorder::discardEmptyOutput() {
    writer_.finish();
    if (writer_.framesWritten() == 0) writer_.discard();
}

double Recorder::secondsOf(std::int64_t frames) const {
    if (!fileFormat_ || fileFormat_->sampleRate() <= 0) return 0;
    return roundToOneDecimal(static_cast<double>(frames) / fileFormat_->sampleRate());
}

void Recorder::releaseGraph() {
    stopDevice();
    flushAudio();
    teardown();
}

void Recorder::rebuildGraph() {
    const auto info = prepareCapture();
    configureConversion();
    startIO();
    watchDevices(info);
}

void Recorder::stopDevice() {
    graph_.stop();
    ioQueue_.sync([] {});
}
