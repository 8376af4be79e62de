#include "tone_file.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr std::uint32_t rate = 48000;

void put(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string nameOf(const Tone& tone) {
    return "tone-" + std::to_string(static_cast<int>(tone.hz)) + ".wav";
}

}  // namespace

std::string waveOf(const Tone& tone) {
    const auto frames = static_cast<std::uint32_t>(tone.seconds * rate);
    const auto channels = static_cast<std::uint32_t>(tone.channels);
    const std::uint32_t dataBytes = frames * channels * 2;
    std::string bytes = "RIFF";
    put(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(bytes, 16, 4);
    put(bytes, 1, 2);  // PCM
    put(bytes, channels, 2);
    put(bytes, rate, 4);
    put(bytes, rate * channels * 2, 4);
    put(bytes, channels * 2, 2);
    put(bytes, 16, 2);
    bytes += "data";
    put(bytes, dataBytes, 4);
    bytes.reserve(bytes.size() + dataBytes);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double value = tone.amplitude * std::sin(2 * std::numbers::pi * tone.hz * frame / rate);
        const auto sample = static_cast<std::int16_t>(std::lround(value * 32767));
        for (std::uint32_t channel = 0; channel < channels; ++channel)
            put(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

ToneFile::ToneFile(const Tone& tone) : file_(waveOf(tone), nameOf(tone)) {}
