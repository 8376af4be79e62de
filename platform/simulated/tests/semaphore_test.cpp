// Counting semaphores: the hand-over between a completion handler and the caller that waits for it.

#include <platform/dispatch.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using platform::dispatch::Semaphore;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(Semaphore, TakesWhatWasCountedThenWaitsOutItsTimeout) {
    const auto semaphore = Semaphore::create(2);
    EXPECT_TRUE(semaphore.wait(0ns));
    EXPECT_TRUE(semaphore.wait(0ns));
    const auto start = Clock::now();
    EXPECT_FALSE(semaphore.wait(50ms));
    EXPECT_GE(Clock::now() - start, 50ms);
    EXPECT_FALSE(semaphore.wait(-1s)) << "a wait already over";
}

TEST(Semaphore, ACopySignalledOnAnotherThreadWakesTheWaiter) {
    const auto semaphore = Semaphore::create(0);
    std::thread handler([copy = semaphore] {
        std::this_thread::sleep_for(50ms);
        copy.signal();
    });
    EXPECT_TRUE(semaphore.wait(std::chrono::nanoseconds::max())) << "an endless wait must not wrap round";
    handler.join();
}

TEST(Semaphore, ASignalAfterTheWaiterGaveUpIsKeptByTheCopies) {
    std::optional<Semaphore> waiter = Semaphore::create(0);
    const auto handler = *waiter;
    EXPECT_FALSE(waiter->wait(1ms));
    const auto other = *waiter;
    waiter.reset();
    handler.signal();
    EXPECT_TRUE(other.wait(0ns));
    EXPECT_FALSE(other.wait(0ns));
}

}  // namespace
