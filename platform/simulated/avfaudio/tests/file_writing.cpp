#include "file_writing.h"

#include <algorithm>

#include "test_audio.h"

namespace avfaudio_test {
namespace {

const std::vector<Tone> stereoTones = {{440, 0.25}, {1000, 0.2}};

}  // namespace

platform::avfaudio::AudioFileSettings stereoAac() {
    return {.sampleRate = rate, .channels = 2, .bitRate = 128000};
}

std::shared_ptr<platform::avfaudio::AVAudioFile> openFile(const std::filesystem::path& path,
                                                          const platform::avfaudio::AudioFileSettings& settings,
                                                          bool interleaved, platform::avfaudio::NSError* error) {
    return platform::avfaudio::AVAudioFile::openForWriting(
        path, settings, platform::avfaudio::AVAudioCommonFormat::pcmFormatFloat32, interleaved, error);
}

WriteOutcome writeTones(platform::avfaudio::AVAudioFile& file, std::int64_t first, std::int64_t frames) {
    const auto buffer = platform::avfaudio::AVAudioPCMBuffer::make(file.processingFormat(), 512);
    WriteOutcome outcome;
    bool small = false;
    for (std::int64_t written = 0; written < frames; written += buffer->frameLength(), small = !small) {
        const auto count = static_cast<std::uint32_t>(std::min<std::int64_t>(small ? 333 : 512, frames - written));
        fillTones(*buffer, first + written, count, stereoTones);
        platform::avfaudio::NSError error;
        if (file.write(*buffer, &error)) continue;
        if (outcome.losses++ == 0) outcome.firstDescription = error.localizedDescription;
    }
    return outcome;
}

testing::AssertionResult whole(const WriteOutcome& outcome) {
    if (outcome.losses == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << outcome.losses << " writes lost audio, the first saying \""
                                       << outcome.firstDescription << "\"";
}

void expectTonesInTheirChannels(const DecodedAudio& audio) {
    ASSERT_EQ(audio.channels, 2);
    for (std::size_t channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(testing::Message() << "channel " << channel);
        const auto& own = stereoTones[channel];
        const auto& other = stereoTones[1 - channel];
        const auto& samples = audio.channelSamples[channel];
        EXPECT_GT(toneLevel(samples, audio.sampleRate, own.frequency), 0.7 * own.amplitude);
        EXPECT_LT(toneLevel(samples, audio.sampleRate, other.frequency), 0.05 * other.amplitude);
    }
}

std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace avfaudio_test
