#include <platform/avfaudio.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>

#include "decoded_audio.h"
#include "test_audio.h"

namespace avf = platform::avfaudio;
using avfaudio_test::ScratchFolder;
using avfaudio_test::Tone;
using avfaudio_test::topLevelBoxes;
using Boxes = std::vector<std::string>;

namespace {

constexpr double rate = 48000;
constexpr std::int64_t aacFrameSamples = 1024;
const Boxes plainBoxes = {"ftyp", "free", "mdat", "moov"};
const std::vector<Tone> stereoTones = {{440, 0.25}, {1000, 0.2}};

avf::AudioFileSettings stereoAac() {
    return {.sampleRate = rate, .channels = 2, .bitRate = 128000};
}

std::shared_ptr<avf::AVAudioFile> openFile(const std::filesystem::path& path, const avf::AudioFileSettings& settings,
                                           bool interleaved, avf::NSError* error) {
    return avf::AVAudioFile::openForWriting(path, settings, avf::AVAudioCommonFormat::pcmFormatFloat32, interleaved,
                                            error);
}

constexpr std::int64_t framesIn(double seconds) {
    return static_cast<std::int64_t>(seconds * rate);
}

// Buffers of uneven sizes, so that none lines up with the encoder's frames.
bool writeTones(avf::AVAudioFile& file, std::int64_t total, avf::NSError* error) {
    const auto buffer = avf::AVAudioPCMBuffer::make(file.processingFormat(), 512);
    bool small = false;
    for (std::int64_t written = 0; written < total; written += buffer->frameLength(), small = !small) {
        const auto frames = static_cast<std::uint32_t>(std::min<std::int64_t>(small ? 333 : 512, total - written));
        avfaudio_test::fillTones(*buffer, written, frames, stereoTones);
        if (!file.write(*buffer, error)) return false;
    }
    return true;
}

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

mode_t permissionsOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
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

TEST(AudioFile, TonesComeBackAsAacInTheirChannels) {
    for (const bool interleaved : {true, false}) {
        SCOPED_TRACE(interleaved ? "interleaved" : "one run per channel");
        ScratchFolder folder;
        const auto path = folder.path() / "call.m4a";
        avf::NSError error;
        auto file = openFile(path, stereoAac(), interleaved, &error);
        ASSERT_NE(file, nullptr) << error.localizedDescription;
        EXPECT_EQ(file->processingFormat()->isInterleaved(), interleaved);
        ASSERT_TRUE(writeTones(*file, framesIn(2.0), &error)) << error.localizedDescription;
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
        ASSERT_TRUE(writeTones(*file, framesIn(0.5), &error)) << error.localizedDescription;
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
        ASSERT_TRUE(writeTones(*file, frames, &error)) << error.localizedDescription;
        file.reset();

        EXPECT_EQ(topLevelBoxes(path), plainBoxes);
        EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"call.m4a"});
        const auto decoded = static_cast<std::int64_t>(decodeFile(path).channelSamples.at(0).size());
        EXPECT_GE(decoded, frames);
        EXPECT_LT(decoded, frames + aacFrameSamples);
        EXPECT_NEAR(avfaudio_test::probedSeconds(path), static_cast<double>(frames) / rate, 1e-6);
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

// Whatever happens to the file's place while it is written, completing it follows no link and loses no
// audio: the plain file takes the place, or the fragmented one stays where it went.
TEST(AudioFile, CompletingFollowsNoLinkAndLosesNoAudio) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        void (*change)(const fs::path& folder);
        const char* ending;  // where the recording is then, in the folder
        Boxes boxes;
    } cases[] = {
        {"a symbolic link put in the file's place: replaced, not followed",
         [](const fs::path& folder) {
             fs::remove(folder / "calls/call.m4a");
             fs::create_symlink("../notes.txt", folder / "calls/call.m4a");
         },
         "calls/call.m4a", plainBoxes},
        {"its folder moved away: no rewrite, the fragments stay",
         [](const fs::path& folder) { fs::rename(folder / "calls", folder / "moved"); },
         "moved/call.m4a",
         {"ftyp", "moov", "moof", "mdat", "moof", "mdat", "mfra"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        std::ofstream(folder.path() / "notes.txt") << "precious";
        ASSERT_EQ(chmod((folder.path() / "notes.txt").c_str(), 0644), 0);
        fs::create_directory(folder.path() / "calls");
        avf::NSError error;
        auto file = openFile(folder.path() / "calls/call.m4a", stereoAac(), true, &error);
        ASSERT_NE(file, nullptr) << error.localizedDescription;
        ASSERT_TRUE(writeTones(*file, framesIn(1.5), &error)) << error.localizedDescription;
        c.change(folder.path());
        file.reset();

        const auto ending = folder.path() / c.ending;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(ending)));
        EXPECT_EQ(permissionsOf(ending), 0600u);
        EXPECT_EQ(topLevelBoxes(ending), c.boxes);
        EXPECT_EQ(entriesOf(ending.parent_path()), std::vector<fs::path>{"call.m4a"});
        const auto audio = decodeFile(ending);
        EXPECT_GE(audio.seconds(), 1.5);
        expectTonesInTheirChannels(audio);
        EXPECT_EQ(contentsOf(folder.path() / "notes.txt"), "precious");
        EXPECT_EQ(permissionsOf(folder.path() / "notes.txt"), 0644u);
    }
}

// The writer dies without a chance to finish the file; what it wrote up to its last second still plays.
TEST(AudioFile, KilledWriterLeavesAPlayableFile) {
    ScratchFolder folder;
    const auto path = folder.path() / "call.m4a";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto file = openFile(path, stereoAac(), true, nullptr);
        if (!file || !writeTones(*file, framesIn(3.0), nullptr)) _exit(1);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed before it was killed";

    const auto audio = decodeFile(path);
    EXPECT_GE(audio.seconds(), 1.9);
    EXPECT_LE(audio.seconds(), 3.0);
    expectTonesInTheirChannels(audio);
}

}  // namespace
