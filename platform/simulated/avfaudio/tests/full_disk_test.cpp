#include <platform/avfaudio.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "decoded_audio.h"
#include "file_writing.h"
#include "test_audio.h"
#include "world/world.h"

namespace avf = platform::avfaudio;
namespace fs = std::filesystem;
using namespace avfaudio_test;
using platform::simulated::World;

namespace {

// At 128 kb/s the header and the first two fragments (a quarter of a second of audio, then a second) take about
// 21 kB, and each further second about 16.4.
constexpr std::int64_t roomForTheFirstFragments = 25000;
constexpr std::int64_t roomForTheHeaderOnly = 2000;

// The scenario's failures, written where the parent shows them: a child of a death test reports none itself.
int reportedFailures(const testing::TestPartResultArray& results) {
    int failures = 0;
    for (int i = 0; i < results.size(); ++i) {
        const auto& result = results.GetTestPartResult(i);
        if (!result.failed()) continue;
        ++failures;
        std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                     result.message());
    }
    return failures;
}

// The simulated Mac is read once per process, when first asked: a scenario that needs a world of its own runs
// in a process started afresh (not forked from this one, which may have read its world already). It calls
// `useWorld` before anything asks, with its recordings' folder.
template <typename Scenario>
void inProcessOfItsOwn(Scenario scenario) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [&scenario] {
        testing::TestPartResultArray results;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
            ScratchFolder folder;
            fs::create_directory(folder.path() / "calls");
            scenario(folder.path() / "calls");
        }
        return reportedFailures(results) == 0 ? 0 : 1;
    };
    EXPECT_EXIT(std::exit(run()), testing::ExitedWithCode(0), "");  // NOLINT(concurrency-mt-unsafe)
}

void useWorld(const fs::path& calls, const std::string& world) {
    const auto path = calls.parent_path() / "world.json";
    std::ofstream(path) << world;
    setenv("ORVELA_SIMULATED_MAC", path.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
}

std::string fullDisk(std::int64_t bytes) {
    return R"({"audio": {"failures": {"fileWriteFailsAfterBytes": )" + std::to_string(bytes) + "}}}";
}

std::string fullDiskUntil(std::int64_t bytes, double spaceReturnsAt) {
    return R"({"audio": {"failures": {"fileWriteFailsAfterBytes": )" + std::to_string(bytes) +
           R"(}}, "phases": [{"at": )" + std::to_string(spaceReturnsAt) + R"(, "audio": {"failures": {}}}]})";
}

void waitUntil(double secondsSinceStart) {
    while (World::secondsSinceStart() < secondsSinceStart) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

std::int64_t decodedFrames(const fs::path& path) {
    return static_cast<std::int64_t>(decodeFile(path).channelSamples.at(0).size());
}

// A fragment that cannot reach the disk is lost whole: the write that finds it out says so, the file's length
// leaves it out, and once there is room again the file goes on where it was still whole. Completed, its
// duration is exactly that length.
TEST(AudioFileOnAFullDisk, LosesWholeFragmentsAndEndsExactlyWhereItsLengthSays) {
    const struct {
        const char* name;
        std::int64_t room;
    } cases[] = {
        {"full after the first second and a quarter", roomForTheFirstFragments},
        {"full at once: the lost fragment holds the encoder's priming", roomForTheHeaderOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inProcessOfItsOwn([&c](const fs::path& calls) {
            // Writing 3 s takes a few hundredths of a second; the margin is for very slow machines.
            const double spaceReturnsAt = World::secondsSinceStart() + 3.0;
            useWorld(calls, fullDiskUntil(c.room, spaceReturnsAt));
            const auto path = calls / "call.m4a";
            avf::NSError error;
            auto file = openFile(path, stereoAac(), true, &error);
            ASSERT_NE(file, nullptr) << error.localizedDescription;

            const auto whileFull = writeTones(*file, 0, framesIn(3.0));
            EXPECT_GE(whileFull.losses, 1);
            EXPECT_NE(whileFull.firstDescription.find("No queda espacio en el disco"), std::string::npos)
                << whileFull.firstDescription;
            const auto lost = framesIn(3.0) - file->length();
            EXPECT_GE(lost, framesIn(0.9)) << "at least one fragment of about a second";
            EXPECT_EQ(lost % aacFrameSamples, 0) << "whole AAC frames";

            waitUntil(spaceReturnsAt);
            ASSERT_TRUE(whole(writeTones(*file, framesIn(3.0), framesIn(2.0))));
            ASSERT_TRUE(file->close(&error)) << error.localizedDescription;
            const auto length = file->length();
            EXPECT_EQ(length, framesIn(5.0) - lost);
            file.reset();

            EXPECT_EQ(topLevelBoxes(path), plainBoxes);
            EXPECT_EQ(entriesOf(calls), std::vector<fs::path>{"call.m4a"});
            EXPECT_NEAR(probedSeconds(path), static_cast<double>(length) / rate, 1e-6);
            const auto decoded = decodeFile(path);
            const auto frames = static_cast<std::int64_t>(decoded.channelSamples.at(0).size());
            EXPECT_GE(frames, length);
            EXPECT_LT(frames, length + aacFrameSamples) << "no more than the padding of the last frame";
            expectTonesInTheirChannels(decoded);
        });
    }
}

// With the disk still full when the file is closed, its last fragment is lost: closing says so, and the file
// holds what its length says, with nothing beside it. Whether its index still fits in the room left decides
// whether it is made plain or stays fragmented; either way it plays.
TEST(AudioFileOnAFullDisk, AtTheEndKeepsWhatFitAndSaysWhy) {
    inProcessOfItsOwn([](const fs::path& calls) {
        useWorld(calls, fullDisk(roomForTheFirstFragments));
        const auto path = calls / "call.m4a";
        avf::NSError error;
        auto file = openFile(path, stereoAac(), true, &error);
        ASSERT_NE(file, nullptr) << error.localizedDescription;
        ASSERT_TRUE(whole(writeTones(*file, 0, framesIn(1.9))));

        EXPECT_FALSE(file->close(&error));
        EXPECT_NE(error.localizedDescription.find("No queda espacio en el disco"), std::string::npos)
            << error.localizedDescription;
        const auto length = file->length();
        EXPECT_GE(length, framesIn(1.15));
        EXPECT_LT(length, framesIn(1.35));
        file.reset();

        EXPECT_EQ(entriesOf(calls), std::vector<fs::path>{"call.m4a"});
        const auto boxes = topLevelBoxes(path);
        const bool plain = boxes == plainBoxes;
        EXPECT_TRUE(plain || boxes == (Boxes{"ftyp", "moov", "moof", "mdat", "moof", "mdat"}))
            << testing::PrintToString(boxes);
        // Decoding a fragmented file keeps the encoder's priming, and a fragment ends with a whole AAC frame.
        EXPECT_EQ(decodedFrames(path), plain ? length : length + aacFrameSamples);
        expectTonesInTheirChannels(decodeFile(path));
    });
}

}  // namespace
