#pragma once

// The recording's file and everything written into it. It owns the writer queue, "orvela.call-recorder.
// writer": the file, the converter, the frames the file holds and the one-time loss report live there.
// The IO queue hands buffers over without waiting; the main queue reaches the state only through calls
// that wait for every write queued before them.

#include <platform/avfaudio.h>
#include <platform/dispatch.h>

#include <atomic>
#include <cstdint>
#include <memory>

class FileWriter {
public:
    using Buffer = std::shared_ptr<platform::avfaudio::AVAudioPCMBuffer>;

    FileWriter();

    // A fresh file, written at `fileFormat`: nothing written yet, no converter. Main queue.
    void begin(std::shared_ptr<platform::avfaudio::AVAudioFile> file, platform::avfaudio::AVAudioFormatRef fileFormat);

    // Queues the buffer for the file and returns at once. Any thread; buffers are written in order.
    void write(Buffer buffer);

    // Buffers from now on go through `converter` (none: as they come). Waits for the writes queued before.
    void useConverter(std::shared_ptr<platform::avfaudio::AVAudioConverter> converter);

    // Buffers still queued, and any handed over later, are dropped: the recording is ending.
    void dropFromNow() { state_->dropping = true; }

    // The frames the file holds, after every write queued before.
    std::int64_t framesWritten() const;

    // Completes and closes the file after the writes queued before ("warning" "file-unfinished" when it
    // cannot be completed as it should) and fixes the frames it holds.
    void finish();

    // Lets the file go without a word (it is about to be removed).
    void abandon();

private:
    // Writer queue only, but `dropping`.
    struct State {
        std::shared_ptr<platform::avfaudio::AVAudioFile> file;
        platform::avfaudio::AVAudioFormatRef fileFormat;
        std::shared_ptr<platform::avfaudio::AVAudioConverter> converter;
        std::int64_t framesWritten = 0;
        bool lossReported = false;
        std::atomic<bool> dropping{false};

        void write(const Buffer& buffer);
        Buffer convert(const Buffer& buffer) const;
        void reportLoss(const std::string& description);
    };

    const platform::dispatch::Queue queue_;
    const std::shared_ptr<State> state_ = std::make_shared<State>();
};
