#include "media/media_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "decoded_audio.h"
#include "test_audio.h"

namespace {

template <typename Value>
void put(std::ofstream& out, Value value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// A 16-bit PCM WAV file: lossless, so what comes back can be compared closely.
void writeWav(const std::filesystem::path& path, std::uint32_t rate, const std::vector<std::int16_t>& stereo) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * sizeof(std::int16_t));
    out.write("RIFF", 4);
    put<std::uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put<std::uint32_t>(out, 16);
    put<std::uint16_t>(out, 1);
    put<std::uint16_t>(out, 2);
    put<std::uint32_t>(out, rate);
    put<std::uint32_t>(out, rate * 4);
    put<std::uint16_t>(out, 4);
    put<std::uint16_t>(out, 16);
    out.write("data", 4);
    put<std::uint32_t>(out, dataBytes);
    for (const auto sample : stereo) put(out, sample);
}

TEST(DecodeMono, AveragesTheChannelsAtTheAskedRate) {
    ScratchFolder folder;
    const auto path = folder.path() / "voices.wav";
    std::vector<std::int16_t> stereo;
    for (int frame = 0; frame < 44100; ++frame) {
        const double seconds = frame / 44100.0;
        stereo.push_back(static_cast<std::int16_t>(16384 * std::sin(2 * std::numbers::pi * 440 * seconds)));
        stereo.push_back(static_cast<std::int16_t>(9830 * std::sin(2 * std::numbers::pi * 1000 * seconds)));
    }
    writeWav(path, 44100, stereo);

    const auto mono = platform::simulated::decodeMono(path, 48000);
    EXPECT_NEAR(static_cast<double>(mono.size()), 48000.0, 64.0);
    EXPECT_NEAR(toneLevel(mono, 48000, 440), 0.25, 0.01);
    EXPECT_NEAR(toneLevel(mono, 48000, 1000), 0.15, 0.01);
}

TEST(DecodeMono, FilesItCannotDecodeAreNamedInTheError) {
    ScratchFolder folder;
    const auto notAudio = folder.path() / "notes.txt";
    std::ofstream(notAudio) << "not audio at all";
    for (const auto& path : {notAudio, folder.path() / "missing.wav"}) {
        SCOPED_TRACE(path.string());
        try {
            platform::simulated::decodeMono(path, 48000);
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
