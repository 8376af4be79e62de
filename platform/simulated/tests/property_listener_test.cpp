// Property listeners of the simulated audio system: called on their queue when a phase changes what they
// watch, no earlier than the phase begins and without anyone reading the world; never once removed.

#include <platform/coreaudio.h>
#include <platform/dispatch.h>
#include <pthread.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "world/world.h"

namespace {

namespace ca = platform::coreaudio;
namespace dispatch = platform::dispatch;
using platform::simulated::World;
using namespace std::chrono_literals;

// The world's phases begin at 2, 3 and 4 s: headphones come and become the default output, then the USB
// microphone (43) dies, then it leaves and the built-in one becomes the default input.
constexpr double firstPhase = 2;

ca::AudioObjectPropertyAddress address(ca::AudioObjectPropertySelector selector) {
    return {selector, ca::kAudioObjectPropertyScopeGlobal, ca::kAudioObjectPropertyElementMain};
}

// The calls of several listeners: for each, the seconds since the process started at which they came.
// Their blocks keep it, so that a test that ends early leaves no block pointing at nothing.
class CallLog : public std::enable_shared_from_this<CallLog> {
public:
    explicit CallLog(std::size_t listeners) : calls_(listeners) {}

    ca::AudioObjectPropertyListenerBlock blockFor(std::size_t listener) {
        return
            [log = shared_from_this(), listener](std::uint32_t count, const ca::AudioObjectPropertyAddress* addresses) {
                log->keep(listener, count, addresses);
            };
    }

    // The calls of a listener once it has had `count` of them, or as many as came in 20 s.
    std::vector<double> callsOnceThere(std::size_t listener, std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, 20s, [&] { return calls_[listener].size() >= count; });
        return calls_[listener];
    }

    std::vector<double> calls(std::size_t listener) {
        const std::lock_guard lock(mutex_);
        return calls_[listener];
    }

    bool allOnTheQueue() {
        const std::lock_guard lock(mutex_);
        return allOnTheQueue_;
    }

private:
    void keep(std::size_t listener, std::uint32_t count, const ca::AudioObjectPropertyAddress* addresses) {
        char thread[16] = {};
        pthread_getname_np(pthread_self(), thread, sizeof thread);
        const std::lock_guard lock(mutex_);
        allOnTheQueue_ = allOnTheQueue_ && std::strcmp(thread, "deliveries") == 0 && count == 1 && addresses != nullptr;
        calls_[listener].push_back(World::secondsSinceStart());
        arrived_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::vector<double>> calls_;
    bool allOnTheQueue_ = true;
};

class PropertyListeners : public testing::Test {
protected:
    // Before the first read of the world. CTest runs each test in a process of its own, whose phases count
    // from its start; one that reaches its test too late to add listeners before them cannot tell.
    void SetUp() override {
        setenv("ORVELA_SIMULATED_MAC", DEVICE_CHANGES_WORLD, 1);  // NOLINT(concurrency-mt-unsafe)
        if (World::secondsSinceStart() >= firstPhase - 0.5) GTEST_SKIP() << "the first phase is too near";
    }

    const dispatch::Queue queue_ = dispatch::Queue::serial("test.deliveries", dispatch::QualityOfService::standard);
};

TEST_F(PropertyListeners, AListenerIsCalledOnItsQueueForEachPhaseThatChangesWhatItWatches) {
    const struct {
        const char* what;
        ca::AudioObjectID object;
        ca::AudioObjectPropertySelector selector;
        std::vector<double> phases;
    } cases[] = {
        {"the device list", ca::kAudioObjectSystemObject, ca::kAudioHardwarePropertyDevices, {2, 4}},
        {"the default output", ca::kAudioObjectSystemObject, ca::kAudioHardwarePropertyDefaultOutputDevice, {2}},
        {"the default input", ca::kAudioObjectSystemObject, ca::kAudioHardwarePropertyDefaultInputDevice, {4}},
        {"a device that dies, then leaves", 43, ca::kAudioDevicePropertyDeviceIsAlive, {3, 4}},
        {"a device that stays", 50, ca::kAudioDevicePropertyDeviceIsAlive, {}},
    };
    const auto log = std::make_shared<CallLog>(std::size(cases));
    std::vector<ca::AudioObjectPropertyListenerID> listeners;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto watched = address(cases[i].selector);
        ca::AudioObjectPropertyListenerID listener = nullptr;
        ASSERT_EQ(
            ca::AudioObjectAddPropertyListenerBlock(cases[i].object, &watched, queue_, log->blockFor(i), &listener),
            ca::kAudioHardwareNoError)
            << cases[i].what;
        listeners.push_back(listener);
    }

    for (std::size_t i = 0; i < std::size(cases); ++i) log->callsOnceThere(i, cases[i].phases.size());
    // Each phase's calls are queued together, and no phase follows the last: nothing more can come.
    queue_.sync([] {});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto calls = log->calls(i);
        ASSERT_EQ(calls.size(), cases[i].phases.size()) << cases[i].what;
        for (std::size_t call = 0; call < calls.size(); ++call) {
            EXPECT_GE(calls[call], cases[i].phases[call]) << cases[i].what << ", call " << call;
        }
    }
    EXPECT_TRUE(log->allOnTheQueue());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto watched = address(cases[i].selector);
        EXPECT_EQ(ca::AudioObjectRemovePropertyListenerBlock(cases[i].object, &watched, queue_, listeners[i]),
                  ca::kAudioHardwareNoError);
    }
}

TEST_F(PropertyListeners, ARemovedListenerIsNotCalledAgainWhereverItWasRemoved) {
    enum { witness, removedAtOnce, removedInItsCall };
    const auto log = std::make_shared<CallLog>(3);
    const auto devices = address(ca::kAudioHardwarePropertyDevices);
    const auto add = [&](std::size_t index, ca::AudioObjectPropertyListenerBlock block) {
        ca::AudioObjectPropertyListenerID listener = nullptr;
        EXPECT_EQ(ca::AudioObjectAddPropertyListenerBlock(ca::kAudioObjectSystemObject, &devices, queue_,
                                                          block ? std::move(block) : log->blockFor(index), &listener),
                  ca::kAudioHardwareNoError);
        return listener;
    };
    add(witness, nullptr);
    EXPECT_EQ(ca::AudioObjectRemovePropertyListenerBlock(ca::kAudioObjectSystemObject, &devices, queue_,
                                                         add(removedAtOnce, nullptr)),
              ca::kAudioHardwareNoError);
    auto self = std::make_shared<ca::AudioObjectPropertyListenerID>();
    *self = add(removedInItsCall, [keep = log->blockFor(removedInItsCall), devices, queue = queue_, self](
                                      std::uint32_t count, const ca::AudioObjectPropertyAddress* addresses) {
        keep(count, addresses);
        EXPECT_EQ(ca::AudioObjectRemovePropertyListenerBlock(ca::kAudioObjectSystemObject, &devices, queue, *self),
                  ca::kAudioHardwareNoError);
    });

    ASSERT_EQ(log->callsOnceThere(witness, 2).size(), 2u) << "the list changes at 2 s and at 4 s";
    queue_.sync([] {});
    EXPECT_TRUE(log->calls(removedAtOnce).empty());
    EXPECT_EQ(log->calls(removedInItsCall).size(), 1u);
}

TEST_F(PropertyListeners, WhatCannotBeAddedOrRemovedIsRefused) {
    const auto devices = address(ca::kAudioHardwarePropertyDevices);
    const auto other = address(ca::kAudioHardwarePropertyDefaultInputDevice);
    const auto block = [](std::uint32_t, const ca::AudioObjectPropertyAddress*) {};
    ca::AudioObjectPropertyListenerID listener = nullptr;
    EXPECT_EQ(ca::AudioObjectAddPropertyListenerBlock(999, &devices, queue_, block, &listener),
              ca::kAudioHardwareBadObjectError)
        << "an object the system does not have";
    EXPECT_EQ(ca::AudioObjectAddPropertyListenerBlock(1, nullptr, queue_, block, &listener), ca::kAudio_ParamError);
    EXPECT_EQ(ca::AudioObjectAddPropertyListenerBlock(1, &devices, queue_, nullptr, &listener), ca::kAudio_ParamError);
    EXPECT_EQ(ca::AudioObjectAddPropertyListenerBlock(1, &devices, queue_, block, nullptr), ca::kAudio_ParamError);

    ASSERT_EQ(ca::AudioObjectAddPropertyListenerBlock(1, &devices, queue_, block, &listener),
              ca::kAudioHardwareNoError);
    const auto otherQueue = dispatch::Queue::serial("test.other", dispatch::QualityOfService::standard);
    const struct {
        const char* what;
        ca::AudioObjectID object;
        const ca::AudioObjectPropertyAddress* address;
        const dispatch::Queue& queue;
        ca::AudioObjectPropertyListenerID listener;
        ca::OSStatus status;
    } removals[] = {
        {"no address", 1, nullptr, queue_, listener, ca::kAudio_ParamError},
        {"another object", 42, &devices, queue_, listener, ca::kAudioHardwareIllegalOperationError},
        {"another address", 1, &other, queue_, listener, ca::kAudioHardwareIllegalOperationError},
        {"another queue", 1, &devices, otherQueue, listener, ca::kAudioHardwareIllegalOperationError},
        {"a handle never given", 1, &devices, queue_, nullptr, ca::kAudioHardwareIllegalOperationError},
        {"the listener", 1, &devices, queue_, listener, ca::kAudioHardwareNoError},
        {"the listener again", 1, &devices, queue_, listener, ca::kAudioHardwareIllegalOperationError},
    };
    for (const auto& removal : removals) {
        EXPECT_EQ(ca::AudioObjectRemovePropertyListenerBlock(removal.object, removal.address, removal.queue,
                                                             removal.listener),
                  removal.status)
            << removal.what;
    }
}

}  // namespace
