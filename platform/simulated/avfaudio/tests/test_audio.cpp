#include "test_audio.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <string>

namespace avfaudio_test {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvela-avfaudio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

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

}  // namespace avfaudio_test
