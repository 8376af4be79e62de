#pragma once

// Writing AAC files the way the recorder does, and looking at what came of it.

#include <platform/avfaudio.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "decoded_audio.h"

namespace avfaudio_test {

inline constexpr double rate = 48000;
inline constexpr std::int64_t aacFrameSamples = 1024;

using Boxes = std::vector<std::string>;
// Completed in place: the fragments' boxes lie inside the one media-data box, the index after them.
inline const Boxes plainBoxes = {"ftyp", "mdat", "moov"};

constexpr std::int64_t framesIn(double seconds) {
    return static_cast<std::int64_t>(seconds * rate);
}

platform::avfaudio::AudioFileSettings stereoAac();

std::shared_ptr<platform::avfaudio::AVAudioFile> openFile(const std::filesystem::path& path,
                                                          const platform::avfaudio::AudioFileSettings& settings,
                                                          bool interleaved, platform::avfaudio::NSError* error);

struct WriteOutcome {
    int losses = 0;                // writes that reported lost audio
    std::string firstDescription;  // of the first of them
};

// Writes frames [first, first + frames) of a tone per channel, in buffers of uneven sizes so that none lines up
// with the encoder's frames. Every buffer is written, whatever the ones before it reported.
WriteOutcome writeTones(platform::avfaudio::AVAudioFile& file, std::int64_t first, std::int64_t frames);

// Success when no write reported a loss; otherwise says what the first one reported.
testing::AssertionResult whole(const WriteOutcome& outcome);

// Each channel holds its own tone and hardly any of the other's.
void expectTonesInTheirChannels(const DecodedAudio& audio);

// The names in a folder, sorted.
std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder);

}  // namespace avfaudio_test
