#pragma once

// One recording: the capture graph (a process tap and an aggregate device), the file writer, the queues
// that carry the audio and the state of the session. Created by "record" and run until the process ends.
//
// Threads: everything that changes the graph or the session runs on the main queue. The IO callback runs
// on `ioQueue_`; the file belongs to the writer's queue; the level accumulators to the meter's.

#include <platform/avfaudio.h>
#include <platform/coreaudio.h>
#include <platform/dispatch.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_process_info.h"
#include "capture/block_ring.h"
#include "capture/call_follower.h"
#include "capture/capture_graph.h"
#include "capture/capture_watch.h"
#include "capture/device_watch.h"
#include "capture/file_writer.h"
#include "capture/level_meter.h"
#include "capture/mixing.h"
#include "capture/system_audio_silence.h"
#include "cli/record_options.h"

class Recorder : public std::enable_shared_from_this<Recorder> {
public:
    struct CaptureInfo {
        std::string micUID;   // empty without a microphone
        std::string micName;  // the UID when the device has no name
        std::vector<AudioProcessInfo> excluded;
        std::optional<platform::coreaudio::AudioObjectID> micDevice;  // none without a microphone
        platform::coreaudio::AudioObjectID outputDevice = 0;
    };

    explicit Recorder(RecordOptions options);

    // Installs the control channels, starts the capture and hands the thread to the main queue.
    [[noreturn]] void run();

    // Builds the graph, starts IO, reports "started" and has the file opened. Throws RecorderError. `run`
    // does it; called alone, the caller runs the main queue.
    void start();

    // Ends the recording: closes the file, removes the graph, reports "stopped" and exits with status 0.
    // Returns at once when a stop is already under way.
    void stop(const std::string& reason);

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr const char* builtInMicrophone = "BuiltInMicrophoneDevice";

    // Stops listening to the devices, then destroys the IO procedure, the aggregate device and the tap, in
    // that order. Safe at any time.
    void teardown() {
        devices_.stop();
        graph_.teardown();
    }

    // Seconds written to the file so far, rounded to one decimal.
    double writtenSeconds();

    // Builds the process tap and the aggregate device and decides the channel bookkeeping. Throws
    // RecorderError; whatever it created stays recorded for teardown().
    CaptureInfo prepareCapture();

    // Registers the IO procedure on the aggregate device and starts it. Throws RecorderError.
    void startIO();

    // One IO cycle, on the IO queue: mixes it into the block being filled and adds up its levels.
    void handle(const platform::coreaudio::AudioBufferList* inputData,
                const platform::coreaudio::AudioTimeStamp* inputTime);

    // Prepares resampling for a graph whose rate differs from the file's, and blocks at its rate. Throws
    // RecorderError.
    void configureConversion();

    // Reports the levels since the last report, and stops the recording once it reaches its length.
    void emitLevel();

    // At the recording's length, whatever the level interval: a last report, then the stop.
    void reachLimit();

    // Three seconds after a start: without any IO callback, switches once to the built-in microphone or
    // gives up with "no-audio".
    void checkStall();

    // While capturing: when no IO callback has come for two seconds (a device unplugged or gone quiet),
    // rebuilds the capture once on the built-in microphone and the current default output, into the same
    // file; when that fails or goes quiet too, ends the recording with what the file holds.
    void checkCapture();
    // Tells the application when the system side has been exact silence through a call, and when it is back.
    void reportSystemSide(TimePoint now);

    // Listens to the devices of the graph just built, and looks at them once: a change since they were
    // chosen has sent no notice.
    void watchDevices(const CaptureInfo& info);
    // A device notice: when the microphone or the output device of the graph has gone, the graph is
    // rebuilt at once, on the built-in microphone in place of a microphone that went.
    void devicesChanged();
    // Stops the graph that lost its audio, noting where its audio ended and which microphone it had.
    void loseGraph();
    // A new graph, with `microphone`, in place of the lost one; without one, the recording ends.
    void recoverCapture(const std::string& microphone);
    void endLostCapture();
    // "capture-lost" once the new graph calls back, with the audio lost between the two graphs' audio.
    void awaitResumedCapture();
    // The loss, up to `until`: where the new graph's audio begins, or now for a graph not rebuilt.
    void reportLoss(TimePoint until, bool rebuilt);
    // At a stop or a pause: the loss of a rebuilt graph, up to where its audio begins or now.
    void settleLoss();

    // With --follow-telephony: a 100 ms poll that pauses the capture when the call app stops using the
    // microphone and resumes it when the call app uses it again.
    void startFollowingTelephony();
    void followTelephony();
    void pauseCapture();

    void armTimers();
    // The level figures since the last report, as a "level" event; the elapsed seconds.
    double reportLevels();
    // Stops IO cycles of the current graph, when it has an IO procedure; once it returns, no callback runs,
    // so the IO side's state (the block being filled) may be touched.
    void stopDevice();
    double secondsOf(std::int64_t frames) const;
    // Removes the graph and lets the file go unfinished, the way both stall outcomes begin: the file stays in
    // place, held, until a restart replaces it.
    void abandonCapture();
    // Empty blocks in the capture format, before IO starts. Throws RecorderError.
    void prepareBlocks();
    // Once no IO cycle runs: every frame mixed so far goes to the writer, ahead of whatever is asked of it
    // next.
    void flushAudio();
    // Stops the graph, sends what was mixed to the file and removes the graph; the file stays open.
    void releaseGraph();
    // A new graph into the open file, resampled to it when its rate differs. Throws RecorderError.
    void rebuildGraph();
    // The microphone in use: the requested one, else the default input; empty when there is none.
    std::string currentMicrophoneUID() const;
    // After a failure: the file this recording created goes when it holds no audio.
    void discardEmptyOutput();
    void resume();
    // Ends the process after a failed start, as a start failure is reported.
    [[noreturn]] void failStart(const std::exception& error);

    void openOutput();
    // Once the file is finished: its path and size as they are now, from the file itself (the output path
    // may hold something else by now), and the claim on it ends. A file that cannot be found any more is
    // told with a warning, and its last known path.
    std::pair<std::string, std::int64_t> letGoOfFile();
    void emitStarted(const CaptureInfo& info);
    // The steps of prepareCapture().
    std::optional<platform::coreaudio::AudioObjectID> chooseMicrophone();
    // The microphone's input streams.
    std::vector<std::int64_t> describeMicrophone(CaptureInfo& info);
    void createTap(const std::vector<AudioProcessInfo>& excludedProcesses);
    void createAggregate(const std::string& outputUID, const std::string& micUID);
    // `deviceStreams`: the input streams the sub-devices bring, in the aggregate's order.
    void readRateAndLayout(const std::vector<std::int64_t>& deviceStreams);
    void chooseSourceOrder(const std::vector<std::int64_t>& layout, const std::vector<std::int64_t>& deviceStreams);

    RecordOptions options_;

    // Main queue only.
    CaptureGraph graph_;
    DeviceWatch devices_;

    const platform::dispatch::Queue ioQueue_;
    // The IO queue fills them (and keeps `sources_`, the cycle's buffers by side); the writer empties them.
    // Declared before the writer, so that they outlive its drains.
    BlockRing blocks_;
    Mixing::Sources sources_;
    FileWriter writer_;  // made after the IO queue and before the meter's, as their threads start

    // Set on the main queue while no IO procedure is registered; read by the IO callback.
    platform::avfaudio::AVAudioFormatRef fileFormat_;
    platform::avfaudio::AVAudioFormatRef captureFormat_;
    std::int64_t micChannelCount_ = 0;
    std::int64_t tapChannelCount_ = 0;
    std::int64_t otherChannelCount_ = 0;  // inputs of the output device, skipped
    bool tapFirst_ = false;
    double sampleRate_ = 0;

    CaptureWatch watch_;                // heard by the IO queue
    SystemAudioSilence systemSilence_;  // heard by the IO queue
    std::atomic<bool> stopping_{false};

    std::optional<TimePoint> startedAt_;
    // Main queue only: a lost graph whose loss is not reported yet.
    struct CaptureLoss {
        TimePoint audioEnd;
        std::string microphone;
    };
    std::optional<CaptureLoss> loss_;

    // Main queue only. The handlers hold the recorder weakly.
    std::optional<platform::dispatch::Timer> levelTimer_;
    std::optional<platform::dispatch::Timer> stallTimer_;
    std::optional<platform::dispatch::Timer> telephonyTimer_;
    std::optional<platform::dispatch::Timer> limitTimer_;
    std::optional<platform::dispatch::Timer> captureTimer_;
    std::optional<platform::dispatch::Timer> resumptionTimer_;

    // Main queue only; `paused_` is read by the level reports too.
    CallFollower follower_;
    std::atomic<bool> paused_{false};

    LevelMeter meter_;  // made last: its queue's thread starts after the writer's
};
