#pragma once

#include <platform/avfaudio.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace avfaudio_test {

// A fresh temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Tone {
    double frequency;
    double amplitude;
};

// A sample of a buffer, interleaved or not.
float& sampleAt(platform::avfaudio::AVAudioPCMBuffer& buffer, std::uint32_t channel, std::uint32_t frame);

// Fills the buffer's first `frames` frames with one tone per channel, continuing a stream at `firstFrame`,
// and sets its frame length.
void fillTones(platform::avfaudio::AVAudioPCMBuffer& buffer, std::int64_t firstFrame, std::uint32_t frames,
               const std::vector<Tone>& channels);

}  // namespace avfaudio_test
