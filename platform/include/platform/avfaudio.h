#pragma once

// Audio formats, PCM buffers, AAC files and sample-rate converters.
//
// Objects are shared: a format or buffer may be held by several owners, and a file is completed and
// closed when its last owner lets it go. None of these objects is safe to use from two threads at once.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform::avfaudio {

enum class AVAudioCommonFormat : std::uint32_t { pcmFormatFloat32 = 1 };

// MPEG-4 AAC, the four-character code 'aac '.
inline constexpr std::uint32_t kAudioFormatMPEG4AAC = 0x61616320;

// An error with a description for people.
struct NSError {
    std::string localizedDescription;
};

class AVAudioFormat {
public:
    // Nothing when the description cannot be made: a rate that is not a positive finite number, or no
    // channels.
    static std::shared_ptr<const AVAudioFormat> make(AVAudioCommonFormat commonFormat, double sampleRate,
                                                     std::uint32_t channels, bool interleaved);

    AVAudioCommonFormat commonFormat() const { return commonFormat_; }
    double sampleRate() const { return sampleRate_; }
    std::uint32_t channelCount() const { return channels_; }
    bool isInterleaved() const { return interleaved_; }

private:
    // Only `make` holds a key: it is the one way to make a format, and it checks the description.
    struct Key {
        explicit Key() = default;
    };

public:
    AVAudioFormat(Key, AVAudioCommonFormat commonFormat, double sampleRate, std::uint32_t channels, bool interleaved)
        : commonFormat_(commonFormat), sampleRate_(sampleRate), channels_(channels), interleaved_(interleaved) {}

private:
    AVAudioCommonFormat commonFormat_;
    double sampleRate_;
    std::uint32_t channels_;
    bool interleaved_;
};

using AVAudioFormatRef = std::shared_ptr<const AVAudioFormat>;

class AVAudioPCMBuffer {
public:
    // Nothing without a format or with a capacity of 0 frames. Samples start at 0.
    static std::shared_ptr<AVAudioPCMBuffer> make(AVAudioFormatRef format, std::uint32_t frameCapacity);

    const AVAudioFormatRef& format() const { return format_; }
    std::uint32_t frameCapacity() const { return capacity_; }
    std::uint32_t frameLength() const { return length_; }
    // Clamped to the capacity.
    void setFrameLength(std::uint32_t frames);

    // One pointer per channel; for an interleaved format the first one addresses every sample of every
    // channel, interleaved (channels × capacity floats).
    float* const* floatChannelData() { return channelPointers_.get(); }
    const float* const* floatChannelData() const { return channelPointers_.get(); }

private:
    // Only `make` holds a key: it is the one way to make a buffer, and it checks the format and capacity.
    struct Key {
        explicit Key() = default;
    };

public:
    AVAudioPCMBuffer(Key, AVAudioFormatRef format, std::uint32_t frameCapacity);

private:
    AVAudioFormatRef format_;
    std::uint32_t capacity_;
    std::uint32_t length_ = 0;
    std::unique_ptr<float[]> samples_;
    std::unique_ptr<float*[]> channelPointers_;
};

// What an AAC file is written with.
struct AudioFileSettings {
    std::uint32_t formatID = kAudioFormatMPEG4AAC;
    double sampleRate = 0;
    std::uint32_t channels = 0;
    std::int64_t bitRate = 0;
};

class AVAudioFile {
public:
    // Creates (or empties) the file at `path` and prepares it for writing buffers in the processing format
    // `commonFormat`/`interleaved` at the settings' rate and channels. The file is created owner-only
    // (0600); a symbolic link in its last component, or anything but a regular file at `path` (a FIFO, a
    // device), is refused without waiting on it. Nothing, with `error` filled in, when the file cannot be
    // created or the encoder refuses the settings (a bit rate it cannot use, say).
    //
    // The recording is written and completed in that one file: a regular file already at `path` is emptied,
    // not replaced, so a descriptor of it held elsewhere stays on the recording. The file may be renamed
    // (within its file system) while it is open: it is completed where it is then.
    static std::shared_ptr<AVAudioFile> openForWriting(const std::filesystem::path& path,
                                                       const AudioFileSettings& settings,
                                                       AVAudioCommonFormat commonFormat, bool interleaved,
                                                       NSError* error);

    // Completes and closes the file when `close` has not.
    virtual ~AVAudioFile() = default;

    virtual const AVAudioFormatRef& processingFormat() const = 0;

    // Encodes the buffer's frames (in the processing format) into the file. False, with `error` filled in,
    // when audio was lost: these frames could not be taken, or frames taken earlier could not reach the
    // disk (it was full, say). Later writes go on where the file is still whole.
    virtual bool write(const AVAudioPCMBuffer& buffer, NSError* error) = 0;

    // Frames of audio the file holds: all those written, less those a failed write lost. Exact once the
    // file is closed.
    virtual std::int64_t length() const = 0;

    // Completes the file (the encoder's last frames, the index) and closes it; writes fail afterwards.
    // False, with `error` filled in, when it could not be completed as it should: what had reached the disk
    // still plays. Calling it again does nothing and returns true.
    virtual bool close(NSError* error) = 0;
};

enum class AVAudioConverterInputStatus { haveData = 0, noDataNow = 1, endOfStream = 2 };
enum class AVAudioConverterOutputStatus { haveData = 0, inputRanDry = 1, endOfStream = 2, error = 3 };

// Converts PCM between two formats, resampling when their rates differ. It keeps its filter state
// between calls, so a stream converted buffer by buffer comes out continuous.
class AVAudioConverter {
public:
    // Asked for input while the output buffer has room: returns a buffer and `haveData`, or nothing and
    // `noDataNow` (the call then returns what it has) or `endOfStream` (the converter is drained).
    using InputBlock = std::function<std::shared_ptr<AVAudioPCMBuffer>(std::uint32_t packetCount,
                                                                       AVAudioConverterInputStatus* status)>;

    // Nothing when the formats cannot be converted between.
    static std::shared_ptr<AVAudioConverter> make(AVAudioFormatRef from, AVAudioFormatRef to);

    virtual ~AVAudioConverter() = default;

    // Fills `output` (in the destination format) and sets its frame length to the frames produced.
    virtual AVAudioConverterOutputStatus convert(AVAudioPCMBuffer& output, NSError* error, const InputBlock& input) = 0;
};

// Playing PCM through the default output device, as this process.

class AVAudioPlayerNode {
public:
    // Queues the buffer to play once, from its first frame, as soon as the node plays.
    void scheduleBuffer(std::shared_ptr<const AVAudioPCMBuffer> buffer);
    void play();
    void stop();

    struct State;
    AVAudioPlayerNode();
    ~AVAudioPlayerNode();
    AVAudioPlayerNode(const AVAudioPlayerNode&) = delete;
    AVAudioPlayerNode& operator=(const AVAudioPlayerNode&) = delete;

private:
    friend class AVAudioEngine;
    std::unique_ptr<State> state_;
};

class AVAudioEngine {
public:
    AVAudioEngine();
    ~AVAudioEngine();
    AVAudioEngine(const AVAudioEngine&) = delete;
    AVAudioEngine& operator=(const AVAudioEngine&) = delete;

    void attachNode(const std::shared_ptr<AVAudioPlayerNode>& node);

    // The output node's format for bus 0: the default output device's rate and channels, 32-bit float,
    // one array per channel. Nothing when there is no output device to play to.
    AVAudioFormatRef outputFormatForBus0() const;

    // Routes the node through the main mixer to the output.
    void connectToMainMixer(const std::shared_ptr<AVAudioPlayerNode>& node, const AVAudioFormatRef& format);

    // False, with `error` filled in, when the engine cannot start.
    bool start(NSError* error);
    void stop();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace platform::avfaudio
