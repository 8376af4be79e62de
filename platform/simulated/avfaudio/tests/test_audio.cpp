#include "test_audio.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

namespace avfaudio_test {

float& sampleAt(platform::avfaudio::AVAudioPCMBuffer& buffer, std::uint32_t channel, std::uint32_t frame) {
    const auto& format = *buffer.format();
    if (format.isInterleaved()) return buffer.floatChannelData()[0][frame * format.channelCount() + channel];
    return buffer.floatChannelData()[channel][frame];
}

void fillTones(platform::avfaudio::AVAudioPCMBuffer& buffer, std::int64_t firstFrame, std::uint32_t frames,
               const std::vector<Tone>& channels) {
    const double rate = buffer.format()->sampleRate();
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double seconds = static_cast<double>(firstFrame + frame) / rate;
        for (std::uint32_t channel = 0; channel < channels.size(); ++channel) {
            const auto& tone = channels[channel];
            sampleAt(buffer, channel, frame) =
                static_cast<float>(tone.amplitude * std::sin(2 * std::numbers::pi * tone.frequency * seconds));
        }
    }
    buffer.setFrameLength(frames);
}

std::vector<std::string> topLevelBoxes(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    std::vector<std::string> types;
    unsigned char header[8];
    while (input.read(reinterpret_cast<char*>(header), sizeof header)) {
        std::uint64_t size =
            std::uint64_t{header[0]} << 24 | std::uint64_t{header[1]} << 16 | std::uint64_t{header[2]} << 8 | header[3];
        types.emplace_back(reinterpret_cast<const char*>(header + 4), 4);
        std::uint64_t headerSize = sizeof header;
        if (size == 1) {
            unsigned char large[8];
            if (!input.read(reinterpret_cast<char*>(large), sizeof large)) break;
            size = 0;
            for (const unsigned char byte : large) size = size << 8 | byte;
            headerSize += sizeof large;
        }
        // Size 0 is a box that runs to the end of the file.
        if (size == 0) break;
        if (size < headerSize) throw std::runtime_error("a box shorter than its header in " + file.string());
        input.seekg(static_cast<std::streamoff>(size - headerSize), std::ios::cur);
    }
    return types;
}

double probedSeconds(const std::filesystem::path& file) {
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, file.c_str(), nullptr, nullptr) < 0)
        throw std::runtime_error("cannot open " + file.string());
    const std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> format(
        opened, [](AVFormatContext* context) { avformat_close_input(&context); });
    if (avformat_find_stream_info(format.get(), nullptr) < 0) throw std::runtime_error("cannot read " + file.string());
    return static_cast<double>(format->duration) / AV_TIME_BASE;
}

}  // namespace avfaudio_test
