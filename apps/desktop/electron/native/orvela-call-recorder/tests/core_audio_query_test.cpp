// Typed reads over the world in worlds/typed_reads.json.

#include "audio/core_audio_query.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Before any test reads the audio system, which loads the world once, and before any thread exists.
const bool worldChosen = setenv("ORVELA_SIMULATED_MAC", TYPED_READS_WORLD, 1) == 0;  // NOLINT(concurrency-mt-unsafe)

namespace ca = platform::coreaudio;
using namespace CoreAudioQuery;

TEST(CoreAudioQuery, ZeroIsAValueAndFailureIsAbsent) {
    ASSERT_TRUE(worldChosen);
    EXPECT_EQ(int32(90, ca::kAudioProcessPropertyPID), 0);
    EXPECT_EQ(int32(91, ca::kAudioProcessPropertyPID), -5);
    EXPECT_EQ(uint32(90, ca::kAudioProcessPropertyIsRunningInput), 0u);
    EXPECT_EQ(uint32(90, ca::kAudioProcessPropertyIsRunningOutput), 1u);
    EXPECT_EQ(float64(42, ca::kAudioDevicePropertyNominalSampleRate), 0.0);
    EXPECT_EQ(float64(41, ca::kAudioDevicePropertyNominalSampleRate), std::nullopt);
    EXPECT_EQ(int32(99, ca::kAudioProcessPropertyPID), std::nullopt) << "no such object";
    EXPECT_EQ(int32(40, ca::kAudioProcessPropertyPID), std::nullopt) << "not a property of devices";
    EXPECT_TRUE(has(90, ca::kAudioProcessPropertyPID));
    EXPECT_FALSE(has(41, ca::kAudioDevicePropertyNominalSampleRate));
}

TEST(CoreAudioQuery, TextsAreAbsentOnlyWhenUnreadable) {
    EXPECT_EQ(string(40, ca::kAudioObjectPropertyName), "First");
    EXPECT_EQ(string(42, ca::kAudioDevicePropertyDeviceUID), "");
    EXPECT_EQ(string(90, ca::kAudioProcessPropertyBundleID), "");
    EXPECT_EQ(string(91, ca::kAudioProcessPropertyBundleID), std::nullopt);
    EXPECT_EQ(string(42, ca::kAudioObjectPropertyName), std::nullopt);
}

TEST(CoreAudioQuery, ListsKeepTheSystemsOrderAndFailEmpty) {
    EXPECT_EQ(objectIDs(ca::kAudioObjectSystemObject, ca::kAudioHardwarePropertyDevices),
              (std::vector<AudioObjectID>{40, 41, 42}));
    EXPECT_EQ(objectIDs(ca::kAudioObjectSystemObject, ca::kAudioHardwarePropertyProcessObjectList),
              (std::vector<AudioObjectID>{90, 91}));
    EXPECT_TRUE(objectIDs(99, ca::kAudioHardwarePropertyDevices).empty());
    EXPECT_EQ(inputChannelLayout(40), (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(inputChannelLayout(42).empty()) << "an output-only device has no input streams";
    EXPECT_TRUE(inputChannelLayout(90).empty()) << "a process has no streams";
}

TEST(CoreAudioQuery, DefaultDeviceIsAbsentWhenThereIsNone) {
    EXPECT_EQ(defaultDevice(ca::kAudioHardwarePropertyDefaultInputDevice), std::nullopt);
    EXPECT_EQ(defaultDevice(ca::kAudioHardwarePropertyDefaultOutputDevice), std::nullopt);
}

TEST(CoreAudioQuery, DeviceByUidTakesTheFirstExactMatch) {
    EXPECT_EQ(deviceByUID("Shared"), 40u);
    EXPECT_EQ(deviceByUID(""), 42u);
    EXPECT_EQ(deviceByUID("shared"), std::nullopt);
    EXPECT_EQ(deviceByUID("Shared "), std::nullopt);
}

}  // namespace
