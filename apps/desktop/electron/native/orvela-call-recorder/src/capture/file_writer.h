#pragma once

// The recording's file and everything written into it. It owns the writer queue, "orvela.call-recorder.
// writer": the file, the converter, the frames the file holds and the one-time loss report live there.
// The mixed audio reaches it in blocks through a BlockRing, which a timer on the writer queue empties: no
// other queue (the main queue least of all, which may wait on a slow reader of the events) stands between
// the capture and the file. The main queue reaches the writer's state only through calls that wait for
// every task queued before them.

#include <platform/avfaudio.h>
#include <platform/dispatch.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "capture/block_ring.h"

class FileWriter {
public:
    using Buffer = std::shared_ptr<platform::avfaudio::AVAudioPCMBuffer>;

    FileWriter();

    // A fresh file, written at `fileFormat`: nothing written yet, no converter. Main queue.
    void begin(std::shared_ptr<platform::avfaudio::AVAudioFile> file, platform::avfaudio::AVAudioFormatRef fileFormat);

    // From now on the blocks handed over in `blocks` are written, in order, every `period` on the writer
    // queue. Once is enough: it lasts until `finish`. The ring outlives the writer's tasks. Main queue.
    void keepDraining(BlockRing& blocks, std::chrono::nanoseconds period);
    // Writes the blocks handed over in `blocks` so far, in order, on the writer queue; returns at once.
    void drain(BlockRing& blocks);

    // Makes the ring's blocks anew (BlockRing::prepare), on the writer queue so that no drain reads them
    // meanwhile. Only while the IO queue does not fill them.
    bool prepare(BlockRing& blocks, const platform::avfaudio::AVAudioFormatRef& format, std::uint32_t frames,
                 std::size_t count);

    // Buffers from now on go through `converter` (none: as they come). Waits for the writes queued before.
    void useConverter(std::shared_ptr<platform::avfaudio::AVAudioConverter> converter);

    // The frames the file holds, after every write queued before.
    std::int64_t framesWritten() const;

    // Completes and closes the file after the writes queued before ("warning" "file-unfinished" when it
    // cannot be completed as it should) and fixes the frames it holds.
    void finish();

    // Lets the file go without a word (it is about to be removed).
    void abandon();

private:
    // Writer queue only.
    struct State {
        std::shared_ptr<platform::avfaudio::AVAudioFile> file;
        platform::avfaudio::AVAudioFormatRef fileFormat;
        std::shared_ptr<platform::avfaudio::AVAudioConverter> converter;
        std::int64_t framesWritten = 0;
        bool lossReported = false;

        void drain(BlockRing& blocks);
        void write(const Buffer& buffer);
        Buffer convert(const Buffer& buffer) const;
        void reportLoss(const std::string& description);
    };

    const platform::dispatch::Queue queue_;
    const std::shared_ptr<State> state_ = std::make_shared<State>();
    std::optional<platform::dispatch::Timer> drainTimer_;  // main queue only
};
