#include <platform/avfaudio.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "decoded_audio.h"
#include "test_audio.h"

namespace avf = platform::avfaudio;
using avfaudio_test::Tone;
using InputStatus = avf::AVAudioConverterInputStatus;
using OutputStatus = avf::AVAudioConverterOutputStatus;

namespace {

constexpr auto float32 = avf::AVAudioCommonFormat::pcmFormatFloat32;
constexpr std::uint32_t pieceFrames = 441;
constexpr int pieces = 100;  // one second at 44.1 kHz
// The right channel is the left one upside down, so that swapped or mixed channels show.
const std::vector<Tone> tones = {{1000, 0.5}, {1000, -0.5}};

const avf::AVAudioFormatRef source = avf::AVAudioFormat::make(float32, 44100, 2, true);
const avf::AVAudioFormatRef destination = avf::AVAudioFormat::make(float32, 48000, 2, false);

// The source stream in 441-frame pieces: at most `perCall` of them each time the converter asks within
// one conversion, then no data until the next; the end of the stream once all are out.
class PieceSource {
public:
    explicit PieceSource(int perCall) : perCall_(perCall) {}

    void nextCall() { givenThisCall_ = 0; }

    std::shared_ptr<avf::AVAudioPCMBuffer> operator()(std::uint32_t, InputStatus* status) {
        if (given_ == pieces) {
            *status = InputStatus::endOfStream;
            return nullptr;
        }
        if (givenThisCall_ == perCall_) {
            *status = InputStatus::noDataNow;
            return nullptr;
        }
        auto piece = avf::AVAudioPCMBuffer::make(source, pieceFrames);
        avfaudio_test::fillTones(*piece, std::int64_t{given_} * pieceFrames, pieceFrames, tones);
        ++given_;
        ++givenThisCall_;
        *status = InputStatus::haveData;
        return piece;
    }

private:
    int perCall_;
    int given_ = 0;
    int givenThisCall_ = 0;
};

// The largest departure from x[n+1] + x[n-1] = 2 cos(w) x[n], which every sampled sine obeys: a sample lost
// or repeated between two calls breaks it.
double largestSeam(const std::vector<float>& samples, double rate, double frequency, std::size_t margin) {
    const double twiceCosine = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
    double largest = 0;
    for (std::size_t n = margin; n + margin < samples.size(); ++n)
        largest = std::max(largest, std::abs(samples[n + 1] + samples[n - 1] - twiceCosine * samples[n]));
    return largest;
}

TEST(AudioConverter, StreamConvertedPieceByPieceComesOutContinuous) {
    struct Case {
        const char* name;
        std::uint32_t outputCapacity;
        int piecesPerCall;
    };
    const Case cases[] = {
        {"one piece per call", 480, 1},
        {"output larger than the stream", 60000, pieces},
        {"output smaller than a piece", 7, pieces},
    };
    for (const auto& conversion : cases) {
        SCOPED_TRACE(conversion.name);
        const auto converter = avf::AVAudioConverter::make(source, destination);
        ASSERT_NE(converter, nullptr);
        const auto output = avf::AVAudioPCMBuffer::make(destination, conversion.outputCapacity);
        PieceSource input(conversion.piecesPerCall);
        std::vector<float> left;
        std::vector<float> right;
        auto status = OutputStatus::haveData;
        for (int call = 0; call < 100000 && status != OutputStatus::endOfStream; ++call) {
            input.nextCall();
            avf::NSError error;
            status = converter->convert(*output, &error, std::ref(input));
            ASSERT_NE(status, OutputStatus::error) << error.localizedDescription;
            ASSERT_EQ(status == OutputStatus::haveData, output->frameLength() > 0);
            for (std::uint32_t frame = 0; frame < output->frameLength(); ++frame) {
                left.push_back(avfaudio_test::sampleAt(*output, 0, frame));
                right.push_back(avfaudio_test::sampleAt(*output, 1, frame));
            }
        }
        ASSERT_EQ(status, OutputStatus::endOfStream);
        EXPECT_NEAR(static_cast<double>(left.size()), 48000.0, 64.0);
        EXPECT_LT(largestSeam(left, 48000, 1000, 64), 0.01);
        EXPECT_NEAR(toneLevel(left, 48000, 1000), 0.5, 0.02);
        for (std::size_t frame = 0; frame < left.size(); ++frame) ASSERT_EQ(right[frame], -left[frame]);
    }
}

// One 441-frame piece makes 480 frames: more than the 256 the output holds, so the rest comes out on the
// next call even though no input arrives then.
TEST(AudioConverter, StatusFollowsTheInput) {
    const auto converter = avf::AVAudioConverter::make(source, destination);
    ASSERT_NE(converter, nullptr);
    const auto output = avf::AVAudioPCMBuffer::make(destination, 256);
    const auto convertWith = [&](std::vector<InputStatus> answers) {
        std::size_t asked = 0;
        return converter->convert(*output, nullptr, [&](std::uint32_t, InputStatus* status) {
            *status = answers.at(std::min(asked++, answers.size() - 1));
            if (*status != InputStatus::haveData) return std::shared_ptr<avf::AVAudioPCMBuffer>();
            auto piece = avf::AVAudioPCMBuffer::make(source, pieceFrames);
            avfaudio_test::fillTones(*piece, 0, pieceFrames, tones);
            return piece;
        });
    };
    struct Step {
        const char* name;
        std::vector<InputStatus> answers;
        OutputStatus expected;
    };
    const Step steps[] = {
        {"nothing yet", {InputStatus::noDataNow}, OutputStatus::inputRanDry},
        {"a piece", {InputStatus::haveData, InputStatus::noDataNow}, OutputStatus::haveData},
        {"the rest of the piece", {InputStatus::noDataNow}, OutputStatus::haveData},
        {"nothing left", {InputStatus::noDataNow}, OutputStatus::inputRanDry},
        {"the filter's tail", {InputStatus::endOfStream}, OutputStatus::haveData},
        {"drained", {InputStatus::endOfStream}, OutputStatus::endOfStream},
        {"still drained", {InputStatus::haveData}, OutputStatus::endOfStream},
    };
    std::uint32_t converted = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(convertWith(step.answers), step.expected);
        EXPECT_EQ(output->frameLength() > 0, step.expected == OutputStatus::haveData);
        converted += output->frameLength();
    }
    EXPECT_EQ(converted, 480u);
}

TEST(AudioConverter, RefusesWhatItCannotConvert) {
    EXPECT_EQ(avf::AVAudioConverter::make(source, nullptr), nullptr);
    EXPECT_EQ(avf::AVAudioConverter::make(source, avf::AVAudioFormat::make(float32, 48000, 1, true)), nullptr);

    const auto converter = avf::AVAudioConverter::make(source, destination);
    ASSERT_NE(converter, nullptr);
    const auto wrongOutput = avf::AVAudioPCMBuffer::make(source, 512);
    avf::NSError error;
    const auto never = [](std::uint32_t, InputStatus* status) {
        *status = InputStatus::endOfStream;
        return std::shared_ptr<avf::AVAudioPCMBuffer>();
    };
    EXPECT_EQ(converter->convert(*wrongOutput, &error, never), OutputStatus::error);
    EXPECT_FALSE(error.localizedDescription.empty());
}

}  // namespace
