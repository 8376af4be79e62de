#pragma once

// The clock of one started aggregate device: a thread that, every `ioBufferFrames` frames of real time,
// builds the input of that instant (the sub-devices' input streams, then the taps' stereo mixes, or the
// taps first when the world says so) and hands it to the IO procedure on its queue.

#include <platform/coreaudio.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "coreaudio/aggregate_layout.h"
#include "coreaudio/audio_runtime.h"
#include "coreaudio/cycle_pool.h"

namespace platform::simulated {

class IOEngine {
public:
    IOEngine(AggregateObject aggregate, std::vector<TapObject> taps, double sampleRate, std::uint32_t framesPerCycle,
             dispatch::Queue queue, coreaudio::AudioDeviceIOBlock block);

    // Stops the clock; once it returns no further cycle is handed over (those already queued still run).
    ~IOEngine();

    IOEngine(const IOEngine&) = delete;
    IOEngine& operator=(const IOEngine&) = delete;

private:
    // The aggregate's input as one world state makes it. States never change once loaded, so the
    // address of a state's audio identifies it.
    struct Layout {
        const Audio* audio = nullptr;
        bool delivers = false;
        bool silent = false;  // taps deliver zeros
        std::vector<InputStream> streams;
        std::vector<std::uint32_t> channels;            // per stream
        std::vector<std::vector<const Signal*>> heard;  // per stream: what a tap mixes, in the world's order
    };

    void run();
    void deliverCycle(std::uint64_t firstFrame);
    const Layout& layoutFor(const Audio& audio);

    const AggregateObject aggregate_;
    const std::vector<TapObject> taps_;
    const double sampleRate_;
    const std::uint32_t framesPerCycle_;
    const dispatch::Queue queue_;
    const double startSeconds_;          // since the process started: where the signals are read from
    const std::uint64_t startHostTime_;  // the same moment on the monotonic clock, in nanoseconds

    // Used by the clock thread only.
    audio::CyclePool cycles_;
    Layout layout_;
    AudioRuntime::ToneCopy tones_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;  // guarded by mutex_
    std::thread thread_;
};

}  // namespace platform::simulated
