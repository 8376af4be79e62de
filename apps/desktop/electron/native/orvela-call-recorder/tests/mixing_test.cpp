#include "capture/mixing.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

namespace ca = platform::coreaudio;

// One buffer of a cycle: its channel count and interleaved samples, or no data at all.
struct TestBuffer {
    std::uint32_t channels;
    std::vector<float> samples;
    bool noData = false;
};

// An AudioBufferList over the test buffers.
class TestList {
public:
    explicit TestList(std::vector<TestBuffer> buffers)
        : buffers_(std::move(buffers)), storage_(std::make_unique<ca::AudioBufferList[]>(buffers_.size() + 1)) {
        storage_[0].mNumberBuffers = static_cast<std::uint32_t>(buffers_.size());
        for (std::size_t i = 0; i < buffers_.size(); ++i) {
            auto& buffer = buffers_[i];
            storage_[0].mBuffers[i] = {buffer.channels,
                                       static_cast<std::uint32_t>(buffer.samples.size() * sizeof(float)),
                                       buffer.noData ? nullptr : buffer.samples.data()};
        }
    }
    const ca::AudioBufferList& list() const { return storage_[0]; }

private:
    std::vector<TestBuffer> buffers_;
    std::unique_ptr<ca::AudioBufferList[]> storage_;
};

struct MixCase {
    const char* description;
    std::vector<TestBuffer> buffers;
    std::int64_t micChannels;
    bool tapFirst;
    std::vector<float> left;
    std::vector<float> right;
    std::int64_t otherChannels = 0;  // a headset's own inputs, ahead of the microphone's
};

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

TEST(Mixing, FoldsEachSourceToOneSideAndMeasuresIt) {
    const MixCase cases[] = {
        {"mono microphone, stereo tap",
         {{1, {0.5F, -0.25F}}, {2, {0.2F, 0.4F, 0.6F, 0.0F}}},
         1,
         false,
         {0.5F, -0.25F},
         {0.3F, 0.3F}},
        {"stereo microphone",
         {{2, {0.2F, 0.4F, -0.2F, -0.6F}}, {2, {0.0F, 0.0F, 0.0F, 0.0F}}},
         2,
         false,
         {0.3F, -0.4F},
         {0.0F, 0.0F}},
        {"microphone of 1 + 2 channels", {{1, {0.9F}}, {2, {0.3F, 0.0F}}, {2, {0.5F, 0.5F}}}, 3, false, {0.4F}, {0.5F}},
        {"tap first", {{2, {0.2F, 0.4F}}, {1, {0.5F}}}, 1, true, {0.5F}, {0.3F}},
        {"tap first, microphone missing: frames from the tap",
         {{2, {0.2F, 0.4F, 0.1F, 0.1F}}},
         1,
         true,
         {0.0F, 0.0F},
         {0.3F, 0.1F}},
        {"no microphone: the tap fills the right side", {{2, {0.2F, 0.4F}}}, 0, false, {0.0F}, {0.3F}},
        {"a buffer without data still counts in the divisor",
         {{1, {0.7F, 0.7F}, true}, {1, {0.5F, 0.25F}}, {2, {0.0F, 0.0F, 0.0F, 0.0F}}},
         2,
         false,
         {0.25F, 0.125F},
         {0.0F, 0.0F}},
        {"a buffer is taken whole even beyond the channels its source needs",
         {{2, {0.2F, 0.4F}}, {2, {1.0F, 0.0F}}},
         1,
         false,
         {0.3F},
         {0.5F}},
        {"buffers beyond both sources are ignored",
         {{1, {0.5F}}, {2, {0.2F, 0.4F}}, {1, {0.9F}}},
         1,
         false,
         {0.5F},
         {0.3F}},
        {"a shorter buffer adds only its own frames, a longer one is cut",
         {{1, {0.5F, 0.5F, 0.5F}}, {2, {0.2F, 0.4F}}},
         1,
         false,
         {0.5F, 0.5F, 0.5F},
         {0.3F, 0.0F, 0.0F}},
        {"a headset's input ahead of the microphone is skipped",
         {{1, {0.9F}}, {1, {0.5F}}, {2, {0.2F, 0.4F}}},
         1,
         false,
         {0.5F},
         {0.3F},
         1},
        {"the tap, then the headset's input, then the microphone",
         {{2, {0.2F, 0.4F}}, {1, {0.9F}}, {1, {0.5F}}},
         1,
         true,
         {0.5F},
         {0.3F},
         1},
        {"no microphone: the headset's input is not the tap",
         {{1, {0.9F}}, {2, {0.2F, 0.4F}}},
         0,
         false,
         {0.0F},
         {0.3F},
         1},
        {"samples that are not finite are silence",
         {{1, {notANumber, 0.5F}}, {2, {infinity, 0.0F, 0.2F, 0.4F}}},
         1,
         false,
         {0.0F, 0.5F},
         {0.0F, 0.3F}},
    };
    for (const auto& c : cases) {
        const TestList buffers(c.buffers);
        const auto sources = Mixing::assign(buffers.list(), c.micChannels, 2, c.tapFirst, c.otherChannels);
        const auto frames = Mixing::frameCount(sources);
        ASSERT_EQ(frames, c.left.size()) << c.description;
        std::vector<float> stereo(2 * std::size_t{frames}, 0.0F);
        const auto figures = Mixing::mix(sources, frames, stereo.data());
        double micSquares = 0;
        double tapSquares = 0;
        float micPeak = 0;
        float tapPeak = 0;
        for (std::uint32_t k = 0; k < frames; ++k) {
            EXPECT_FLOAT_EQ(stereo[2 * std::size_t{k}], c.left[k]) << c.description << " frame " << k;
            EXPECT_FLOAT_EQ(stereo[2 * std::size_t{k} + 1], c.right[k]) << c.description << " frame " << k;
            micSquares += c.left[k] * c.left[k];
            tapSquares += c.right[k] * c.right[k];
            micPeak = std::max(micPeak, std::abs(c.left[k]));
            tapPeak = std::max(tapPeak, std::abs(c.right[k]));
        }
        EXPECT_NEAR(figures.micSquares, micSquares, 1e-6) << c.description;
        EXPECT_NEAR(figures.tapSquares, tapSquares, 1e-6) << c.description;
        EXPECT_FLOAT_EQ(figures.micPeak, micPeak) << c.description;
        EXPECT_FLOAT_EQ(figures.tapPeak, tapPeak) << c.description;
        EXPECT_EQ(figures.frames, frames) << c.description;
    }
}

TEST(Mixing, NothingToMix) {
    const struct {
        const char* description;
        std::vector<TestBuffer> buffers;
    } cases[] = {
        {"an empty list", {}},
        {"fewer bytes than one frame", {{2, {0.5F}}, {2, {0.5F}}}},
        {"a buffer without channels", {{0, {0.5F, 0.5F}}}},
    };
    for (const auto& c : cases) {
        const TestList buffers(c.buffers);
        EXPECT_EQ(Mixing::frameCount(Mixing::assign(buffers.list(), 1, 2, false)), 0u) << c.description;
    }
}

}  // namespace
