#include "capture/recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "capture/recorder_error.h"
#include "frame/emit.h"
#include "frame/rounding.h"
#include "frame/signals.h"
#include "frame/stdin_commands.h"

namespace ca = platform::coreaudio;
namespace av = platform::avfaudio;
namespace dispatch = platform::dispatch;

namespace {

// Creates the output owner-only from the start and refuses a symbolic link in its place, so a recording
// can neither be read by others for a moment nor be written through a link.
void createOwnerOnly(const std::filesystem::path& output) {
    const int descriptor = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0 || fchmod(descriptor, 0600) != 0) {
        const auto description = std::generic_category().message(errno);
        if (descriptor >= 0) close(descriptor);
        throw RecorderError("file-failed", "No se pudo abrir el fichero de salida: " + description);
    }
    close(descriptor);
}

}  // namespace

Recorder::Recorder(RecordOptions options)
    : options_(std::move(options)),
      ioQueue_(dispatch::Queue::serial("orvela.call-recorder.io", dispatch::QualityOfService::userInteractive)),
      writerQueue_(dispatch::Queue::serial("orvela.call-recorder.writer", dispatch::QualityOfService::userInitiated)),
      meterQueue_(dispatch::Queue::serial("orvela.call-recorder.meter", dispatch::QualityOfService::standard)) {}

void Recorder::run() {
    const std::weak_ptr<Recorder> weak = shared_from_this();
    Signals::installExitHandlers([weak] {
        if (const auto recorder = weak.lock()) recorder->stop("signal");
    });
    Stdin::listen([weak](const std::string& command) {
        const auto recorder = weak.lock();
        if (!recorder) return;
        if (command == "stop") recorder->stop("stdin");
        if (command == "final") recorder->finalizing_ = true;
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
    if (const auto* recorderError = dynamic_cast<const RecorderError*>(&error)) {
        Emit::fail(recorderError->code, recorderError->message, recorderError->status);
    }
    Emit::event("error", {{"code", "unknown"}, {"message", error.what()}});
    dispatch::exitProcess(1);
}

void Recorder::start() {
    const auto info = prepareCapture();
    const auto format = av::AVAudioFormat::make(av::AVAudioCommonFormat::pcmFormatFloat32, sampleRate_, 2, true);
    if (!format) throw RecorderError("format-failed", "No se pudo crear el formato de audio");
    fileFormat_ = format;
    captureFormat_ = format;
    writerQueue_.sync([this] { converter_.reset(); });
    openOutput();
    startIO();
    startedAt_ = std::chrono::steady_clock::now();
    emitStarted(info);
    armTimers();
}

void Recorder::armTimers() {
    const std::weak_ptr<Recorder> weak = shared_from_this();
    const auto interval = std::chrono::milliseconds(options_.levelIntervalMs);
    levelTimer_ = dispatch::Timer::onMain(interval, interval, [weak] {
        if (const auto recorder = weak.lock()) recorder->emitLevel();
    });
    stallTimer_ = dispatch::Timer::onMain(std::chrono::seconds(3), std::chrono::nanoseconds::zero(), [weak] {
        if (const auto recorder = weak.lock()) recorder->checkStall();
    });
    if (options_.followTelephony) startFollowingTelephony();
}

void Recorder::openOutput() {
    std::error_code ignored;
    std::filesystem::create_directories(options_.output.parent_path(), ignored);
    createOwnerOnly(options_.output);
    const av::AudioFileSettings settings{av::kAudioFormatMPEG4AAC, sampleRate_, 2, options_.bitRate};
    av::NSError error;
    auto file = av::AVAudioFile::openForWriting(options_.output, settings, av::AVAudioCommonFormat::pcmFormatFloat32,
                                                true, &error);
    if (!file) {
        // The empty file made above holds nothing: no empty recording is left for the application to list.
        std::filesystem::remove(options_.output, ignored);
        throw RecorderError("file-failed", "No se pudo abrir el fichero de salida: " + error.localizedDescription);
    }
    writerQueue_.sync([this, &file] { file_ = std::move(file); });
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
    const double wall =
        startedAt_ ? std::chrono::duration<double>(std::chrono::steady_clock::now() - *startedAt_).count() : 0.0;
    stopDevice();
    // Runs after every write task already queued; releasing the file completes it.
    writerQueue_.sync([this] { file_.reset(); });
    teardown();
    std::error_code unreadable;
    const auto size = std::filesystem::file_size(options_.output, unreadable);
    const auto bytes = unreadable ? 0 : static_cast<std::int64_t>(size);
    const auto frames = framesWrittenSoFar();
    const double seconds = secondsOf(frames);
    Emit::event("stopped", {{"reason", reason},
                            {"output", options_.output.string()},
                            {"seconds", seconds > 0 ? seconds : roundToOneDecimal(wall)},
                            {"wallSeconds", roundToOneDecimal(wall)},
                            {"frames", frames},
                            {"bytes", bytes},
                            {"sampleRate", fileFormat_ ? fileFormat_->sampleRate() : sampleRate_}});
    dispatch::exitProcess(0);
}

void Recorder::teardown() {
    if (aggregateID_ != 0) {
        if (ioProcID_ != nullptr) ca::AudioDeviceDestroyIOProcID(aggregateID_, ioProcID_);
        ioProcID_ = nullptr;
        ca::AudioHardwareDestroyAggregateDevice(aggregateID_);
        aggregateID_ = 0;
    }
    if (tapID_ != 0) {
        ca::AudioHardwareDestroyProcessTap(tapID_);
        tapID_ = 0;
    }
}

double Recorder::writtenSeconds() {
    return secondsOf(framesWrittenSoFar());
}

std::int64_t Recorder::framesWrittenSoFar() {
    std::int64_t frames = 0;
    writerQueue_.sync([this, &frames] { frames = framesWritten_; });
    return frames;
}

double Recorder::secondsOf(std::int64_t frames) const {
    if (!fileFormat_ || fileFormat_->sampleRate() <= 0) return 0;
    return roundToOneDecimal(static_cast<double>(frames) / fileFormat_->sampleRate());
}

void Recorder::stopDevice() {
    if (aggregateID_ != 0 && ioProcID_ != nullptr) ca::AudioDeviceStop(aggregateID_, ioProcID_);
}
