#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

namespace platform::simulated::media {

using SampleSink = std::function<void(const float* samples, std::size_t count)>;

// Decodes the file's best audio stream to one channel, the average of its channels, at `sampleRate`, and
// hands the samples to `sink` in order. Throws std::runtime_error when the file cannot be decoded.
void decodeMono(const std::filesystem::path& file, double sampleRate, const SampleSink& sink);

}  // namespace platform::simulated::media
