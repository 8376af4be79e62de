// IO cycles of aggregate devices built on devices with unusual but legitimate configurations.

#include <platform/coreaudio.h>
#include <platform/dispatch.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace ca = platform::coreaudio;
using namespace std::chrono_literals;

struct Buffer {
    std::uint32_t channels;
    std::uint32_t bytes;
    float first;  // 0 when the buffer holds no samples
};

// An aggregate device over one world device, with an IO procedure that keeps every cycle's buffers.
class Aggregate {
public:
    explicit Aggregate(const char* subdevice) {
        const ca::AggregateDeviceDescription description{.uid = std::string("test.") + subdevice,
                                                         .subdevices = {{.uid = subdevice}}};
        EXPECT_EQ(ca::AudioHardwareCreateAggregateDevice(description, &device_), ca::kAudioHardwareNoError);
        const auto queue = platform::dispatch::Queue::serial("test.io", platform::dispatch::QualityOfService::standard);
        EXPECT_EQ(ca::AudioDeviceCreateIOProcIDWithBlock(
                      &proc_, device_, queue,
                      [this](const ca::AudioTimeStamp*, const ca::AudioBufferList* input, const ca::AudioTimeStamp*,
                             ca::AudioBufferList*, const ca::AudioTimeStamp*) { keep(*input); }),
                  ca::kAudioHardwareNoError);
        EXPECT_EQ(ca::AudioDeviceStart(device_, proc_), ca::kAudioHardwareNoError);
    }

    ~Aggregate() {
        EXPECT_EQ(ca::AudioDeviceStop(device_, proc_), ca::kAudioHardwareNoError);
        ca::AudioDeviceDestroyIOProcID(device_, proc_);
        ca::AudioHardwareDestroyAggregateDevice(device_);
    }

    std::vector<std::vector<Buffer>> cyclesAfter(std::chrono::milliseconds wait) {
        std::this_thread::sleep_for(wait);
        const std::lock_guard lock(mutex_);
        return cycles_;
    }

    std::vector<Buffer> firstCycle() {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, 20s, [this] { return !cycles_.empty(); })) return {};
        return cycles_.front();
    }

private:
    void keep(const ca::AudioBufferList& input) {
        std::vector<Buffer> cycle;
        for (std::uint32_t i = 0; i < input.mNumberBuffers; ++i) {
            const auto& buffer = input.mBuffers[i];
            const float first = buffer.mDataByteSize == 0 ? 0.0F : *static_cast<const float*>(buffer.mData);
            cycle.push_back({buffer.mNumberChannels, buffer.mDataByteSize, first});
        }
        const std::lock_guard lock(mutex_);
        cycles_.push_back(std::move(cycle));
        arrived_.notify_all();
    }

    ca::AudioObjectID device_ = 0;
    ca::AudioDeviceIOProcID proc_ = nullptr;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::vector<Buffer>> cycles_;
};

class AggregateIO : public testing::Test {
protected:
    // Before the first read of the world; the same world for every test of the process.
    void SetUp() override {
        setenv("ORVELA_SIMULATED_MAC", UNUSUAL_DEVICES_WORLD, 1);  // NOLINT(concurrency-mt-unsafe)
    }
};

TEST_F(AggregateIO, AStreamOfNoChannelsIsAnEmptyBufferBetweenTheOthers) {
    Aggregate aggregate("Gaps");
    const auto cycle = aggregate.firstCycle();
    ASSERT_EQ(cycle.size(), 3u);
    const std::uint32_t frameBytes = 64 * sizeof(float);
    EXPECT_EQ(cycle[0].channels, 1u);
    EXPECT_EQ(cycle[0].bytes, frameBytes);
    EXPECT_EQ(cycle[0].first, 0.25F);
    EXPECT_EQ(cycle[1].channels, 0u);
    EXPECT_EQ(cycle[1].bytes, 0u);
    EXPECT_EQ(cycle[2].channels, 2u);
    EXPECT_EQ(cycle[2].bytes, 2 * frameBytes);
    EXPECT_EQ(cycle[2].first, 0.25F);
}

TEST_F(AggregateIO, AMasterAt0HzHasNoClockAndNeverCallsTheIOProcedure) {
    Aggregate aggregate("Unclocked");
    EXPECT_TRUE(aggregate.cyclesAfter(300ms).empty());
}

}  // namespace
