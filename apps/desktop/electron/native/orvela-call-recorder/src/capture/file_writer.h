#pragma once

// The recording's file and everything written into it. It owns the writer queue, "orvela.call-recorder.
// writer": the file, the converter, the frames the file holds and the one-time loss report live there.
// The mixed audio reaches it in blocks through a BlockRing, which it empties when asked; the main queue
// reaches its state only through calls that wait for every task queued before them.

#include <platform/avfaudio.h>
#include <platform/dispatch.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "capture/block_ring.h"
#include "capture/recorder_error.h"

class FileWriter {
public:
    using Buffer = std::shared_ptr<platform::avfaudio::AVAudioPCMBuffer>;
    using OpenFailure = std::function<void(const RecorderError&)>;

    FileWriter();

    // A fresh file at `output`, written at `settings` from buffers in `fileFormat`: nothing written yet, no
    // converter. It is opened on the writer queue and this returns at once, as loading the encoder takes
    // longer than starting a capture; what is queued after it waits for it, so the blocks handed over
    // meanwhile wait in the ring. The file is made under a hidden name and renamed into place at once
    // (OutputPlace): from then on it is the recording, playable under its own name whenever the process
    // ends. When it cannot be opened, `failed` runs on the writer queue with the "file-failed" error.
    void open(const std::filesystem::path& output, const platform::avfaudio::AudioFileSettings& settings,
              platform::avfaudio::AVAudioFormatRef fileFormat, OpenFailure failed);

    // After the last open has run: why it failed, if it did; whether it put a file at its output (one not
    // abandoned since).
    std::optional<RecorderError> openFailure() const;
    bool placedFile() const;

    // Writes the blocks handed over in `blocks` so far, in order: on the writer queue, returning at once;
    // or before returning. Without an open file they are left in the ring. The ring outlives the writer's
    // tasks.
    void drain(BlockRing& blocks);
    void drainNow(BlockRing& blocks);

    // Makes the ring's blocks anew (BlockRing::prepare), on the writer queue so that no drain reads them
    // meanwhile. Only while the IO queue does not fill them.
    bool prepare(BlockRing& blocks, const platform::avfaudio::AVAudioFormatRef& format, std::uint32_t frames,
                 std::size_t count);

    // Buffers from now on go through `converter` (none: as they come). Waits for the writes queued before.
    void useConverter(std::shared_ptr<platform::avfaudio::AVAudioConverter> converter);

    // The frames the file holds as of the writer's last write, without waiting for it (a report never waits
    // for the file being opened): exact once a call that waits for the writer (drainNow, finish) has returned.
    std::int64_t framesWritten() const;

    // Completes and closes the file after the writes queued before ("warning" "file-unfinished" when it
    // cannot be completed as it should) and fixes the frames it holds.
    void finish();

    // Lets the file go without a word and removes it from the output where it was put.
    void abandon();

private:
    // Writer queue only, but `framesWritten`, which is read anywhere.
    struct State {
        std::shared_ptr<platform::avfaudio::AVAudioFile> file;
        platform::avfaudio::AVAudioFormatRef fileFormat;
        std::shared_ptr<platform::avfaudio::AVAudioConverter> converter;
        std::atomic<std::int64_t> framesWritten{0};
        bool lossReported = false;
        std::optional<RecorderError> openFailure;
        std::optional<std::filesystem::path> placedAt;

        void open(const std::filesystem::path& output, const platform::avfaudio::AudioFileSettings& settings);
        void drain(BlockRing& blocks);
        void write(const Buffer& buffer);
        Buffer convert(const Buffer& buffer) const;
        void reportLoss(const std::string& description);
    };

    const platform::dispatch::Queue queue_;
    const std::shared_ptr<State> state_ = std::make_shared<State>();
};
