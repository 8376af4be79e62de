#include <platform/avfaudio.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace avf = platform::avfaudio;

namespace {

constexpr auto float32 = avf::AVAudioCommonFormat::pcmFormatFloat32;

TEST(AudioFormat, RefusesWhatCannotDescribeAudio) {
    struct Case {
        double rate;
        std::uint32_t channels;
    };
    const Case refused[] = {
        {0, 2}, {-48000, 2}, {std::nan(""), 2}, {std::numeric_limits<double>::infinity(), 2}, {48000, 0}};
    for (const auto& refusal : refused) {
        SCOPED_TRACE(testing::Message() << refusal.rate << " Hz, " << refusal.channels << " channels");
        EXPECT_EQ(avf::AVAudioFormat::make(float32, refusal.rate, refusal.channels, true), nullptr);
    }
}

TEST(AudioFormat, KeepsWhatItWasMadeWith) {
    const auto format = avf::AVAudioFormat::make(float32, 44100, 3, false);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->commonFormat(), float32);
    EXPECT_EQ(format->sampleRate(), 44100);
    EXPECT_EQ(format->channelCount(), 3u);
    EXPECT_FALSE(format->isInterleaved());
}

TEST(PCMBuffer, RefusesNoFormatOrNoRoom) {
    EXPECT_EQ(avf::AVAudioPCMBuffer::make(nullptr, 512), nullptr);
    EXPECT_EQ(avf::AVAudioPCMBuffer::make(avf::AVAudioFormat::make(float32, 48000, 2, true), 0), nullptr);
}

// Every channel's samples are addressable, zero at first, and no two channels share a sample.
TEST(PCMBuffer, ChannelDataCoversEveryChannelWithoutOverlap) {
    constexpr std::uint32_t channels = 3;
    constexpr std::uint32_t capacity = 100;
    for (const bool interleaved : {true, false}) {
        SCOPED_TRACE(interleaved ? "interleaved" : "one run per channel");
        const auto buffer =
            avf::AVAudioPCMBuffer::make(avf::AVAudioFormat::make(float32, 48000, channels, interleaved), capacity);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->frameLength(), 0u);
        float* const* data = buffer->floatChannelData();
        const auto at = [&](std::uint32_t channel, std::uint32_t frame) -> float& {
            return interleaved ? data[0][frame * channels + channel] : data[channel][frame];
        };
        for (std::uint32_t channel = 0; channel < channels; ++channel) {
            for (std::uint32_t frame = 0; frame < capacity; ++frame) {
                ASSERT_EQ(at(channel, frame), 0.0F);
                at(channel, frame) = static_cast<float>(channel * capacity + frame + 1);
            }
        }
        for (std::uint32_t channel = 0; channel < channels; ++channel) {
            for (std::uint32_t frame = 0; frame < capacity; ++frame)
                ASSERT_EQ(at(channel, frame), static_cast<float>(channel * capacity + frame + 1));
        }
        if (interleaved) {
            for (std::uint32_t channel = 0; channel < channels; ++channel) EXPECT_EQ(data[channel], data[0] + channel);
        }
    }
}

TEST(PCMBuffer, FrameLengthIsClampedToTheCapacity) {
    const auto buffer = avf::AVAudioPCMBuffer::make(avf::AVAudioFormat::make(float32, 48000, 1, true), 256);
    ASSERT_NE(buffer, nullptr);
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 0}, {100, 100}, {256, 256}, {257, 256}, {~0u, 256}};
    for (const auto& [asked, kept] : cases) {
        buffer->setFrameLength(asked);
        EXPECT_EQ(buffer->frameLength(), kept) << "asked for " << asked;
    }
}

}  // namespace
