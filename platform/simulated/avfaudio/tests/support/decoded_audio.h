#pragma once

// Audio files decoded back, so that a test can check what a recording holds: which tone is in which
// channel, and for how long.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct DecodedAudio {
    double sampleRate = 0;
    int channels = 0;
    std::vector<std::vector<float>> channelSamples;  // one list of samples per channel
    std::string codec;                               // FFmpeg's short name, e.g. "aac"

    double seconds() const;
};

// Every sample of the file's best audio stream, as float. Throws std::runtime_error when it cannot be read.
DecodedAudio decodeFile(const std::filesystem::path& file);

// The samples from `fromSeconds` to `toSeconds` into the channel, clamped to the samples there are.
std::vector<float> stretch(const std::vector<float>& samples, double sampleRate, double fromSeconds, double toSeconds);

// The root mean square of samples [begin, end), clamped to the samples; 0 when none are left.
double rms(const std::vector<float>& samples, std::size_t begin, std::size_t end);

// The amplitude of the `frequencyHz` component (Goertzel, Hann window): a sine of amplitude A gives about A.
double toneLevel(const std::vector<float>& samples, double sampleRate, double frequencyHz);
