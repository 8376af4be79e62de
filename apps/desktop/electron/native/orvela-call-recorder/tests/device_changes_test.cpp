// Devices that come and go during a recording, as the system announces them: a microphone or output
// device that goes is replaced at once, into the same file, and the warning says how much audio that
// cost; headphones that become the default output cost nothing. What the file lost is read from the file
// itself: the call plays a time code, a tone whose pitch steps every 100 ms, so that each stretch of the
// right channel tells the moment it was captured, whatever the load on the machine.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "decoded_audio.h"
#include "event_lines.h"
#include "recording_session.h"
#include "scratch_file.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr double rate = 48000;
constexpr double changeAt = 4.0;  // seconds after the recorder started: it has long been recording

// The time code: 30 steps of 100 ms, looped every 3 s, each a tone of its own.
constexpr double stepSeconds = 0.1;
constexpr int steps = 30;
constexpr double loopSeconds = stepSeconds * steps;

double stepFrequency(int step) {
    return 500.0 + 200.0 * step;
}

void appendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The time code as a 16-bit mono WAV file at 48 kHz.
std::string timeCodeFile() {
    const auto perStep = static_cast<std::uint32_t>(rate * stepSeconds);
    const std::uint32_t dataBytes = perStep * steps * 2;
    std::string bytes = "RIFF";
    appendLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    appendLittleEndian(bytes, 16, 4);  // the format's size
    appendLittleEndian(bytes, 1, 2);   // integer samples
    appendLittleEndian(bytes, 1, 2);   // one channel
    appendLittleEndian(bytes, 48000, 4);
    appendLittleEndian(bytes, 96000, 4);  // bytes per second
    appendLittleEndian(bytes, 2, 2);      // bytes per frame
    appendLittleEndian(bytes, 16, 2);     // bits per sample
    bytes += "data";
    appendLittleEndian(bytes, dataBytes, 4);
    for (int step = 0; step < steps; ++step) {
        for (std::uint32_t i = 0; i < perStep; ++i) {
            const double sample = 0.25 * std::sin(2 * std::numbers::pi * stepFrequency(step) * i / rate);
            appendLittleEndian(bytes, static_cast<std::uint16_t>(std::lround(sample * 32767)), 2);
        }
    }
    return bytes;
}

// `x` moved by whole loops into [low, low + loopSeconds).
double withinLoop(double x, double low) {
    return low + std::fmod(std::fmod(x - low, loopSeconds) + loopSeconds, loopSeconds);
}

// The moment (on the recorder's clock, modulo the loop) at which the file's first sample would have been
// captured, were the file unbroken, as the time code in [from, to) seconds of the file tells it. Each
// 20 ms window names its step, so it places its middle within half a step; over whole steps the errors
// cancel and the mean is good to a few milliseconds.
double fileStart(const std::vector<float>& channel, double from, double to) {
    const auto window = static_cast<std::size_t>(0.02 * rate);
    const auto hop = static_cast<std::size_t>(0.005 * rate);
    double sum = 0;
    double first = 0;
    int count = 0;
    for (auto begin = static_cast<std::size_t>(from * rate); begin + window <= static_cast<std::size_t>(to * rate);
         begin += hop) {
        const std::vector<float> piece(channel.begin() + static_cast<std::ptrdiff_t>(begin),
                                       channel.begin() + static_cast<std::ptrdiff_t>(begin + window));
        int step = 0;
        for (int candidate = 1; candidate < steps; ++candidate) {
            if (toneLevel(piece, rate, stepFrequency(candidate)) > toneLevel(piece, rate, stepFrequency(step))) {
                step = candidate;
            }
        }
        const double middle = (static_cast<double>(begin) + static_cast<double>(window) / 2) / rate;
        const double estimate = (step + 0.5) * stepSeconds - middle;
        if (count == 0) first = estimate;
        sum += withinLoop(estimate, first - loopSeconds / 2);
        ++count;
    }
    return count == 0 ? NAN : sum / count;
}

json device(int id, const char* uid, json extra = json::object()) {
    json entry = {{"id", id}, {"uid", uid}, {"name", uid}, {"sampleRate", 48000}};
    entry.update(extra);
    return entry;
}

const json builtInMicrophone =
    device(42, "BuiltInMicrophoneDevice", {{"input", {1}}, {"signal", {{"sine", 440}, {"amplitude", 0.25}}}});
const json usbMicrophone = device(43, "USBMic", {{"input", {1}}, {"signal", {{"sine", 700}, {"amplitude", 0.25}}}});
const json speakers = device(50, "BuiltInSpeakerDevice", {{"output", {2}}});
const json headphones = device(51, "Headphones", {{"output", {2}}});

// Recording from the USB microphone through the speakers while a call plays the time code, until
// `change` applies at `changeAt`.
class DeviceChanges : public testing::Test {
protected:
    std::string world(const json& change) const {
        return json{{"audio",
                     {{"devices", json::array({builtInMicrophone, usbMicrophone, speakers})},
                      {"defaultInput", "BuiltInMicrophoneDevice"},
                      {"defaultOutput", "BuiltInSpeakerDevice"},
                      {"processes", json::array({json{{"objectId", 90},
                                                      {"pid", 812},
                                                      {"bundleId", "com.apple.FaceTime"},
                                                      {"output", true},
                                                      {"signal", {{"file", timeCode_.path().string()}}}}})}}},
                    {"phases", json::array({json{{"at", changeAt}, {"audio", change}}})}}
            .dump();
    }

    const std::vector<std::string> usbMicrophoneArguments{"--mic-uid", "USBMic"};

private:
    ScratchFile timeCode_{timeCodeFile(), "time-code.wav"};
};

TEST_F(DeviceChanges, ADeviceThatGoesIsReplacedAtOnceAndTheWarningTellsTheAudioItCost) {
    const struct {
        const char* what;
        json change;
        double microphoneAfter;  // the tone of the left channel once the capture is rebuilt
    } cases[] = {
        {"the microphone unplugged", {{"devices", json::array({builtInMicrophone, speakers})}}, 440},
        {"the microphone dead",
         {{"devices",
           json::array({builtInMicrophone, device(43, "USBMic", {{"input", {1}}, {"alive", false}}), speakers})}},
         440},
        {"the speakers unplugged, the headphones the default output",
         {{"devices", json::array({builtInMicrophone, usbMicrophone, headphones})}, {"defaultOutput", "Headphones"}},
         700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSession session(world(c.change), usbMicrophoneArguments);
        const auto result = session.recordPast("\"code\":\"capture-lost\"", 1500ms);
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        const auto events = parseEvents(result.standardOutput);
        ASSERT_EQ(eventsNamed(events, "started").size(), 1u) << "the same recording goes on";
        const auto warnings = eventsNamed(events, "warning");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0]["microphone"], "USBMic");
        const double gap = warnings[0]["gapSeconds"];
        // Silence alone would have taken 2 s to be noticed.
        EXPECT_LT(gap, 1.0);
        const auto stopped = eventsNamed(events, "stopped").at(0);
        EXPECT_EQ(stopped["reason"], "stdin");

        const auto audio = decodeFile(session.output());
        const auto& left = audio.channelSamples.at(0);
        const auto& right = audio.channelSamples.at(1);
        EXPECT_NEAR(static_cast<double>(left.size()), stopped["frames"].get<double>(), 2048);
        const double length = static_cast<double>(right.size()) / rate;
        const double change = changeAt - fileStart(right, 0.05, 0.45);
        ASSERT_GT(change, 0.3) << "the recording began this long before the change";
        const double before = fileStart(right, std::max(0.05, change - 1.05), change - 0.05);
        const double after = fileStart(right, length - 1.1, length - 0.1);
        const double lost = withinLoop(after - before, -0.5);
        // Both follow the audio's own clock, which a loaded machine delays but does not bend.
        EXPECT_NEAR(lost, gap, 0.015) << "the warning tells what the file lost";
        EXPECT_GT(toneLevel(stretch(left, rate, change - 0.5, change - 0.1), rate, 700), 0.15);
        EXPECT_GT(toneLevel(stretch(left, rate, length - 1.0, length), rate, c.microphoneAfter), 0.15);
    }
}

TEST_F(DeviceChanges, HeadphonesThatBecomeTheDefaultOutputInterruptNothing) {
    RecordingSession session(world({{"devices", json::array({builtInMicrophone, usbMicrophone, speakers, headphones})},
                                    {"defaultOutput", "Headphones"}}),
                             usbMicrophoneArguments);
    const auto result = session.recordFor(std::chrono::milliseconds(static_cast<int>(changeAt * 1000) + 1500));
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    EXPECT_EQ(eventsNamed(events, "started").size(), 1u);
    EXPECT_TRUE(eventsNamed(events, "warning").empty());
    const auto stopped = eventsNamed(events, "stopped").at(0);

    const auto audio = decodeFile(session.output());
    const auto& left = audio.channelSamples.at(0);
    const auto& right = audio.channelSamples.at(1);
    EXPECT_NEAR(static_cast<double>(right.size()), stopped["frames"].get<double>(), 2048);
    const double length = static_cast<double>(right.size()) / rate;
    ASSERT_GT(length - 1.1, changeAt) << "the recording runs past the change";
    const double lost = withinLoop(fileStart(right, length - 1.1, length - 0.1) - fileStart(right, 0.05, 1.05), -0.5);
    EXPECT_NEAR(lost, 0.0, 0.02) << "the time code runs on unbroken";
    EXPECT_GT(toneLevel(stretch(left, rate, length - 1.0, length), rate, 700), 0.15)
        << "the same microphone to the end";
}

}  // namespace
