#pragma once

// The recording's file and everything written into it. It owns the writer queue, "orvela.call-recorder.
// writer": the file (its descriptor, which carries the recording's claim on its destination, and the audio
// file written into it), the converter, the frames the file holds and the one-time loss report live there.
// The mixed audio reaches it in blocks through a BlockRing, which a timer on the writer queue empties: no
// other queue (the main queue least of all, which may wait on a slow reader of the events) stands between
// the capture and the file. The main queue reaches the writer's state only through calls that wait for
// every task queued before them.

#include <platform/avfaudio.h>
#include <platform/dispatch.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "capture/block_ring.h"
#include "capture/recorder_error.h"
#include "capture/recording_file.h"

class FileWriter {
public:
    using Buffer = std::shared_ptr<platform::avfaudio::AVAudioPCMBuffer>;
    using OpenFailure = std::function<void(const RecorderError&)>;

    FileWriter();
    // Stops draining and waits for the writer's tasks: once it returns, no drain reaches the ring.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // A fresh file at `output`, written at `settings` from buffers in `fileFormat`: nothing written yet, no
    // converter. It is opened on the writer queue and this returns at once, as loading the encoder takes
    // longer than starting a capture; what is queued after it waits for it, so the blocks handed over
    // meanwhile wait in the ring. The file is made under a hidden name (RecordingFile) and renamed into
    // place at once, replacing the recording's earlier file if it has one: from then on it is the recording,
    // playable under its own name whenever the process ends. When it cannot be opened, `failed` runs on the
    // writer queue with the "file-failed" error, and nothing it made is left.
    void open(const std::filesystem::path& output, const platform::avfaudio::AudioFileSettings& settings,
              platform::avfaudio::AVAudioFormatRef fileFormat, OpenFailure failed);

    // After the last open has run: why it failed, if it did; whether the recording has a file at its output.
    std::optional<RecorderError> openFailure() const;
    bool placedFile() const;

    // From now on the blocks handed over in `blocks` are written, in order, every `period` on the writer
    // queue. Once is enough: it lasts until `finish`, or the writer's end, which the ring outlives. Main queue.
    void keepDraining(BlockRing& blocks, std::chrono::nanoseconds period);
    // Writes the blocks handed over in `blocks` so far, in order, on the writer queue; returns at once.
    // Without an open file they are left in the ring.
    void drain(BlockRing& blocks);

    // Makes the ring's blocks anew (BlockRing::prepare), on the writer queue so that no drain reads them
    // meanwhile. Only while the IO queue does not fill them.
    bool prepare(BlockRing& blocks, const platform::avfaudio::AVAudioFormatRef& format, std::uint32_t frames,
                 std::size_t count);

    // Buffers from now on go through `converter` (none: as they come). Waits for the writes queued before.
    void useConverter(std::shared_ptr<platform::avfaudio::AVAudioConverter> converter);

    // The frames the file holds as of the writer's last write, without waiting for it (a report never waits
    // for the file being opened): exact once `finish` has returned.
    std::int64_t framesWritten() const;
    // The frames the file holds once every write queued before has run: waits for them.
    std::int64_t framesWrittenSoFar() const;

    // Completes and closes the file after the writes queued before ("warning" "file-unfinished" when it
    // cannot be completed as it should) and fixes the frames it holds.
    void finish();

    // Lets the audio file go without a word; the recording keeps its file at the output, for the next open
    // to replace.
    void abandon();

    // Removes the recording's file from wherever it is now, and gives up its claim.
    void discard();

    // Once finished: where the file is now (none once it has no name left: deleted, or taken to another
    // disk) and its size; the claim on it ends, so that another recording may take the output at once.
    struct Written {
        std::optional<std::filesystem::path> location;
        std::int64_t bytes = 0;
    };
    Written letGo();

private:
    // Writer queue only, but `framesWritten`, which is read anywhere.
    struct State {
        std::shared_ptr<platform::avfaudio::AVAudioFile> file;
        platform::avfaudio::AVAudioFormatRef fileFormat;
        std::shared_ptr<platform::avfaudio::AVAudioConverter> converter;
        std::atomic<std::int64_t> framesWritten{0};
        bool lossReported = false;
        std::optional<RecorderError> openFailure;
        std::optional<RecordingFile> recording;

        void open(const std::filesystem::path& output, const platform::avfaudio::AudioFileSettings& settings);
        void drain(BlockRing& blocks);
        void write(const Buffer& buffer);
        Buffer convert(const Buffer& buffer) const;
        void reportLoss(const std::string& description);
    };

    const platform::dispatch::Queue queue_;
    const std::shared_ptr<State> state_ = std::make_shared<State>();
    std::optional<platform::dispatch::Timer> drainTimer_;  // main queue only
};
