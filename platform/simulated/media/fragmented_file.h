#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "av_support.h"
#include "descriptor.h"
#include "descriptor_io.h"
#include "write_budget.h"

namespace platform::simulated::media {

// The file while it is recorded: fragmented MPEG-4 whose fragments (the first a quarter of a second of audio,
// the others a second each) reach the disk whole or not at all. Each one is synced once written, so that a
// kill or a power cut loses at most about a second, and one in the first second keeps all but its last
// quarter or so. One that cannot be written (the disk is full, say) is cut off again, and later fragments follow the
// last whole one as soon as they can be written: the file always plays, short of the audio that was lost.
class FragmentedFile {
public:
    // Creates the file and writes its header, which is synced. Throws std::runtime_error when it cannot.
    FragmentedFile(const std::filesystem::path& path, const AVCodecContext& encoder, WriteBudget& budget);

    // Hands the muxer the encoder's next packet, timed in samples: it starts `start` samples into the audio
    // (before it, for the encoder's priming) and carries `frames` of its frames. A fragment lost meanwhile is
    // counted, not thrown; throws std::runtime_error when the muxer refuses the packet.
    void add(AVPacket& packet, std::int64_t start, std::int64_t frames);

    // Writes the last fragment, kept or lost like the others. Throws std::runtime_error when the muxer cannot
    // end the file.
    void finish();

    int descriptor() const { return file_.get(); }
    std::int64_t framesLost() const { return framesLost_; }

    // What was lost since the last call, for people, when anything was.
    std::optional<std::string> takeLoss();

    // Samples by which the first packet on the disk starts before the audio: the encoder's priming, unless the
    // fragment that held it was lost.
    std::int64_t leadingSamples() const;

private:
    struct Pending {
        std::optional<std::int64_t> start;  // of its first packet
        std::int64_t frames = 0;
    };

    void startFile(const AVCodecContext& encoder);
    // Writes the packets gathered since the last cut as one fragment, kept or lost like any other.
    void cut();
    bool settle();
    void keep();
    void lose(int cause);

    Descriptor file_;
    DescriptorIo output_;
    OutputFormat format_;
    const AVRational samplesBase_;  // the encoder's: one tick per sample
    const double sampleRate_;
    std::int64_t nextCut_;                    // in samples of audio: the fragment being gathered ends there
    std::int64_t wholeEnd_ = 0;               // where the last fragment that reached the disk ends
    Pending pending_;                         // packets no fragment on the disk holds yet
    std::optional<std::int64_t> firstStart_;  // of the first packet on the disk
    std::int64_t framesLost_ = 0;
    std::int64_t unreportedLoss_ = 0;
    std::string lossCause_;
};

}  // namespace platform::simulated::media
