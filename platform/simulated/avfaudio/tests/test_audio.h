#pragma once

#include <platform/avfaudio.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace avfaudio_test {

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

// The types of an MPEG-4 file's top-level boxes, in order: fragments show as "moof" boxes.
std::vector<std::string> topLevelBoxes(const std::filesystem::path& file);

// The file's duration as FFmpeg's probe reports it. Throws std::runtime_error when it cannot be read.
double probedSeconds(const std::filesystem::path& file);

}  // namespace avfaudio_test
