#include <platform/avfaudio.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <iterator>
#include <utility>

#include "decoded_audio.h"
#include "file_writing.h"
#include "test_audio.h"

namespace avf = platform::avfaudio;
using namespace avfaudio_test;

namespace {

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

mode_t permissionsOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// How long the samples sound, from the first to the last 5 ms window at more than half the loudest one's
// level: what the encoder's priming and padding do not change.
double soundingSeconds(const std::vector<float>& samples, double sampleRate) {
    const auto window = static_cast<std::size_t>(sampleRate / 200);
    std::vector<double> levels;
    for (std::size_t begin = 0; begin + window <= samples.size(); begin += window)
        levels.push_back(rms(samples, begin, begin + window));
    if (levels.empty()) return 0;
    const double threshold = *std::max_element(levels.begin(), levels.end()) / 2;
    const auto first = std::find_if(levels.begin(), levels.end(), [&](double level) { return level > threshold; });
    const auto last = std::find_if(levels.rbegin(), levels.rend(), [&](double level) { return level > threshold; });
    return static_cast<double>(std::distance(first, last.base()) * window) / sampleRate;
}

TEST(AudioFile, TonesComeBackAsAacInTheirChannels) {
    for (const bool interleaved : {true, false}) {
        SCOPED_TRACE(interleaved ? "interleaved" : "one run per channel");
        ScratchFolder folder;
        const auto path = folder.path() / "call.m4a";
        avf::NSError error;
        auto file = openFile(path, stereoAac(), interleaved, &error);
        ASSERT_NE(file, nullptr) << error.localizedDescription;
        EXPECT_EQ(file->processingFormat()->isInterleaved(), interleaved);
        ASSERT_TRUE(whole(writeTones(*file, 0, framesIn(2.0))));
        file.reset();

        const auto audio = decodeFile(path);
        EXPECT_EQ(audio.codec, "aac");
        EXPECT_EQ(audio.sampleRate, rate);
        EXPECT_NEAR(soundingSeconds(audio.channelSamples[0], audio.sampleRate), 2.0, 0.01);
        expectTonesInTheirChannels(audio);
    }
}

TEST(AudioFile, IsOwnerOnlyEvenWhenItExistedBefore) {
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "existing file" : "new file");
        ScratchFolder folder;
        const auto path = folder.path() / "call.m4a";
        if (existed) {
            std::ofstream(path) << "an older recording";
            ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        }
        avf::NSError error;
        auto file = openFile(path, stereoAac(), true, &error);
        ASSERT_NE(file, nullptr) << error.localizedDescription;
        EXPECT_EQ(permissionsOf(path), 0600u);
        ASSERT_TRUE(whole(writeTones(*file, 0, framesIn(0.5))));
        file.reset();
        EXPECT_EQ(permissionsOf(path), 0600u);
        EXPECT_EQ(contentsOf(path).find("an older recording"), std::string::npos);
    }
}

TEST(AudioFile, SymbolicLinkInPlaceOfTheFileIsRefusedAndItsTargetKept) {
    ScratchFolder folder;
    const auto target = folder.path() / "notes.txt";
    std::ofstream(target) << "precious";
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    const auto path = folder.path() / "call.m4a";
    std::filesystem::create_symlink(target, path);

    avf::NSError error;
    EXPECT_EQ(openFile(path, stereoAac(), true, &error), nullptr);
    EXPECT_NE(error.localizedDescription.find("enlace simbólico"), std::string::npos) << error.localizedDescription;
    EXPECT_EQ(contentsOf(target), "precious");
    EXPECT_EQ(permissionsOf(target), 0644u);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST(AudioFile, OpeningsThatCannotWorkSayWhy) {
    struct Case {
        const char* name;
        avf::AudioFileSettings settings;
        std::filesystem::path relativePath;
        const char* described;  // part of the description
    };
    const Case cases[] = {
        {"negative bit rate", {.sampleRate = rate, .channels = 2, .bitRate = -5}, "call.m4a", "-5 bit/s"},
        {"rate AAC lacks", {.sampleRate = 12345, .channels = 2, .bitRate = 128000}, "call.m4a", "12345"},
        {"not AAC", {.formatID = 0x6C70636D, .sampleRate = rate, .channels = 2}, "call.m4a", "AAC"},
        {"no channels", {.sampleRate = rate, .channels = 0}, "call.m4a", "0 canales"},
        {"missing folder", stereoAac(), "missing/call.m4a", "No such file or directory"},
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        ScratchFolder folder;
        const auto path = folder.path() / refusal.relativePath;
        avf::NSError error;
        EXPECT_EQ(openFile(path, refusal.settings, true, &error), nullptr);
        EXPECT_NE(error.localizedDescription.find(refusal.described), std::string::npos) << error.localizedDescription;
        EXPECT_FALSE(std::filesystem::exists(path)) << "a refused file is not created";
    }
}

TEST(AudioFile, BufferInAnotherFormatIsRefused) {
    ScratchFolder folder;
    avf::NSError error;
    auto file = openFile(folder.path() / "call.m4a", stereoAac(), true, &error);
    ASSERT_NE(file, nullptr) << error.localizedDescription;
    const auto mono = avf::AVAudioPCMBuffer::make(
        avf::AVAudioFormat::make(avf::AVAudioCommonFormat::pcmFormatFloat32, rate, 1, true), 256);
    mono->setFrameLength(256);
    EXPECT_FALSE(file->write(*mono, &error));
    EXPECT_FALSE(error.localizedDescription.empty());
}

// Completed, the file is plain MPEG-4, whose edit list hides the encoder's priming and padding: decoding
// gives the samples written and no more than the padding of the last encoded frame, and the duration is
// exact. Nothing else is left in the folder.
TEST(AudioFile, ACompletedFileEndsWhereItsAudioDid) {
    // One sample, whole AAC frames, and a frame's part beyond them.
    for (const std::int64_t frames : {std::int64_t{1}, 40 * aacFrameSamples, framesIn(1.2345)}) {
        SCOPED_TRACE(testing::Message() << frames << " frames");
        ScratchFolder folder;
        const auto path = folder.path() / "call.m4a";
        avf::NSError error;
        auto file = openFile(path, stereoAac(), true, &error);
        ASSERT_NE(file, nullptr) << error.localizedDescription;
        ASSERT_TRUE(whole(writeTones(*file, 0, frames)));
        EXPECT_EQ(file->length(), frames);
        ASSERT_TRUE(file->close(&error)) << error.localizedDescription;
        EXPECT_EQ(file->length(), frames);
        EXPECT_TRUE(file->close(&error)) << "closing again does nothing";
        EXPECT_EQ(writeTones(*file, frames, 1).losses, 1) << "nothing is written once it is closed";
        file.reset();

        EXPECT_EQ(topLevelBoxes(path), plainBoxes);
        EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"call.m4a"});
        const auto decoded = static_cast<std::int64_t>(decodeFile(path).channelSamples.at(0).size());
        EXPECT_GE(decoded, frames);
        EXPECT_LT(decoded, frames + aacFrameSamples);
        EXPECT_NEAR(probedSeconds(path), static_cast<double>(frames) / rate, 1e-6);
    }
}

// An empty recording keeps the fragmented file's track, which decodes to nothing.
TEST(AudioFile, AFileWithoutAudioStillHoldsAnAacTrack) {
    ScratchFolder folder;
    const auto path = folder.path() / "call.m4a";
    avf::NSError error;
    ASSERT_NE(openFile(path, stereoAac(), true, &error), nullptr) << error.localizedDescription;
    const auto audio = decodeFile(path);
    EXPECT_EQ(audio.codec, "aac");
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.seconds(), 0.0);
}

// While it is written, the file on the disk is what a writer that dies leaves: its first fragment comes after a
// quarter of a second of audio, so that a recorder killed early keeps what it heard, and the others each second
// after that. Fragmented files decode with the encoder's priming, which FFmpeg trims only from plain ones.
TEST(AudioFile, FragmentsComeAfterAQuarterSecondThenEverySecond) {
    const struct {
        double written;
        std::size_t fragments;
        double decodedFrom;  // seconds, up to a tenth more
    } cases[] = {{0.2, 0, 0}, {0.4, 1, 0.25}, {1.4, 2, 1.25}, {2.4, 3, 2.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.written << " s written");
        ScratchFolder folder;
        const auto path = folder.path() / "call.m4a";
        avf::NSError error;
        auto file = openFile(path, stereoAac(), true, &error);
        ASSERT_NE(file, nullptr) << error.localizedDescription;
        ASSERT_TRUE(whole(writeTones(*file, 0, framesIn(c.written))));

        const auto boxes = topLevelBoxes(path);
        EXPECT_EQ(static_cast<std::size_t>(std::count(boxes.begin(), boxes.end(), "moof")), c.fragments);
        const auto audio = decodeFile(path);
        EXPECT_GE(audio.seconds(), c.decodedFrom);
        EXPECT_LT(audio.seconds(), c.decodedFrom + 0.1);
        if (c.fragments > 0) expectTonesInTheirChannels(audio);
    }
}

// The recorder renames the file as soon as it is open, and people move folders: the file is completed where it
// is when it is closed, whatever its name then, and nothing else is left beside it. It is completed in place:
// the file its writer opened, which anyone holding it open still holds, is the recording.
TEST(AudioFile, ClosingCompletesTheFileWhereverItIsThen) {
    namespace fs = std::filesystem;
    const std::string longName = std::string(236, 'n') + ".m4a";
    const struct {
        const char* name;
        std::string opened;  // in the scratch folder, as the next two
        void (*change)(const fs::path& folder);
        std::string ending;  // where the recording is then
        std::vector<fs::path> beside;
        std::string keeps;  // a file put there meanwhile, which must be left as it was
    } cases[] = {
        {"opened under a hidden name and renamed at once, as the recorder does",
         "calls/.orvela-1a2b3c4d5e6f7081.m4a",
         [](const fs::path& folder) {
             fs::rename(folder / "calls/.orvela-1a2b3c4d5e6f7081.m4a", folder / "calls/call.m4a");
         },
         "calls/call.m4a",
         {"call.m4a"},
         ""},
        {"its folder moved away",
         "calls/call.m4a",
         [](const fs::path& folder) { fs::rename(folder / "calls", folder / "moved"); },
         "moved/call.m4a",
         {"call.m4a"},
         ""},
        {"renamed, and another file put under its first name",
         "calls/call.m4a",
         [](const fs::path& folder) {
             fs::rename(folder / "calls/call.m4a", folder / "calls/renamed.m4a");
             std::ofstream(folder / "calls/call.m4a") << "precious";
         },
         "calls/renamed.m4a",
         {"call.m4a", "renamed.m4a"},
         "calls/call.m4a"},
        {"a name of 240 bytes", "calls/" + longName, [](const fs::path&) {}, "calls/" + longName, {longName}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        fs::create_directory(folder.path() / "calls");
        avf::NSError error;
        auto file = openFile(folder.path() / c.opened, stereoAac(), true, &error);
        ASSERT_NE(file, nullptr) << error.localizedDescription;
        struct stat opened {};
        ASSERT_EQ(stat((folder.path() / c.opened).c_str(), &opened), 0);
        ASSERT_TRUE(whole(writeTones(*file, 0, framesIn(1.5))));
        c.change(folder.path());
        EXPECT_TRUE(file->close(&error)) << error.localizedDescription;

        const auto ending = folder.path() / c.ending;
        struct stat completed {};
        ASSERT_EQ(stat(ending.c_str(), &completed), 0);
        EXPECT_EQ(completed.st_ino, opened.st_ino) << "the same file, not a new one in its place";
        EXPECT_EQ(topLevelBoxes(ending), plainBoxes);
        EXPECT_EQ(permissionsOf(ending), 0600u);
        EXPECT_EQ(entriesOf(ending.parent_path()), c.beside);
        EXPECT_NEAR(probedSeconds(ending), 1.5, 1e-6);
        expectTonesInTheirChannels(decodeFile(ending));
        if (!c.keeps.empty()) {
            EXPECT_EQ(contentsOf(folder.path() / c.keeps), "precious");
        }
    }
}

// A recording deleted while it is written is not completed, and closing says so: what took its name (here a
// symbolic link to another file) is left alone.
TEST(AudioFile, AFileDeletedWhileWrittenIsNotCompleted) {
    namespace fs = std::filesystem;
    ScratchFolder folder;
    const auto notes = folder.path() / "notes.txt";
    std::ofstream(notes) << "precious";
    ASSERT_EQ(chmod(notes.c_str(), 0644), 0);
    const auto path = folder.path() / "call.m4a";
    avf::NSError error;
    auto file = openFile(path, stereoAac(), true, &error);
    ASSERT_NE(file, nullptr) << error.localizedDescription;
    ASSERT_TRUE(whole(writeTones(*file, 0, framesIn(1.5))));
    fs::remove(path);
    fs::create_symlink("notes.txt", path);

    EXPECT_FALSE(file->close(&error));
    EXPECT_NE(error.localizedDescription.find("se borró"), std::string::npos) << error.localizedDescription;
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(contentsOf(notes), "precious");
    EXPECT_EQ(permissionsOf(notes), 0644u);
    EXPECT_EQ(entriesOf(folder.path()), (std::vector<fs::path>{"call.m4a", "notes.txt"}));
}

// Opening waits on nothing that is at the path (a FIFO nobody reads would hold a plain open for ever) and
// refuses anything but a regular file, leaving it as it was.
TEST(AudioFile, AnythingButARegularFileIsRefusedAtOnce) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        void (*make)(const fs::path& path);
        const char* described;  // part of the description
    } cases[] = {
        {"a FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, "FIFO"},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }, "directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const auto path = folder.path() / "call.m4a";
        c.make(path);
        const auto kind = fs::symlink_status(path).type();
        auto opening = std::async(std::launch::async, [&path] {
            avf::NSError error;
            const bool opened = openFile(path, stereoAac(), true, &error) != nullptr;
            return std::pair{opened, error.localizedDescription};
        });
        if (opening.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "opening waits";
            // Taking the other end lets a blocked open return, so that the test ends.
            close(open(path.c_str(), O_RDWR | O_NONBLOCK));
        }
        const auto [opened, description] = opening.get();
        EXPECT_FALSE(opened);
        EXPECT_NE(description.find(c.described), std::string::npos) << description;
        EXPECT_EQ(fs::symlink_status(path).type(), kind);
    }
}

// The writer dies without a chance to finish the file: what it wrote up to its last second plays under the name
// the file was given after opening, and nothing else is left in the folder.
TEST(AudioFile, KilledWriterLeavesAPlayableFile) {
    ScratchFolder folder;
    const auto hidden = folder.path() / ".orvela-1a2b3c4d5e6f7081.m4a";
    const auto path = folder.path() / "call.m4a";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto file = openFile(hidden, stereoAac(), true, nullptr);
        if (!file || rename(hidden.c_str(), path.c_str()) != 0 || !whole(writeTones(*file, 0, framesIn(3.0)))) _exit(1);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed before it was killed";

    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"call.m4a"});
    const auto audio = decodeFile(path);
    EXPECT_GE(audio.seconds(), 1.9);
    EXPECT_LE(audio.seconds(), 3.0);
    expectTonesInTheirChannels(audio);
}

}  // namespace
