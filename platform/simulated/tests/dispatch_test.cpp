#include <platform/dispatch.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace dispatch = platform::dispatch;
using namespace std::chrono_literals;

namespace {

// Tests that run the main queue never return from it, so they run in a child process (a death test
// re-executed from scratch, so no thread of the test runner is inherited) and report on standard error.
class MainQueueTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void report(const char* line) {
    std::fputs(line, stderr);
    std::fputc('\n', stderr);
}

bool onMainThread() {
    return gettid() == getpid();
}

TEST(SerialQueue, RunsTasksOneAtATimeInOrder) {
    const auto queue = dispatch::Queue::serial("test.order", dispatch::QualityOfService::standard);
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    for (int i = 0; i < 1000; ++i) {
        queue.async([&, i] {
            if (running.fetch_add(1) != 0) overlapped = true;
            order.push_back(i);
            running.fetch_sub(1);
        });
    }
    queue.sync([] {});
    ASSERT_EQ(order.size(), 1000u);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(queue.label(), "test.order");
}

TEST(SerialQueue, SyncWaitsForEveryTaskQueuedBeforeIt) {
    const auto queue = dispatch::Queue::serial("test.sync", dispatch::QualityOfService::utility);
    bool slowTaskDone = false;
    queue.async([&] {
        std::this_thread::sleep_for(50ms);
        slowTaskDone = true;
    });
    bool sawSlowTask = false;
    queue.sync([&] { sawSlowTask = slowTaskDone; });
    EXPECT_TRUE(sawSlowTask);
}

// A timer on a serial queue runs among the queue's tasks, never beside them, and a cancel made there is final.
TEST(SerialQueue, TimerFiresOnTheQueueUntilCancelled) {
    const auto queue = dispatch::Queue::serial("test.timer", dispatch::QualityOfService::standard);
    std::thread::id runner;
    queue.sync([&] { runner = std::this_thread::get_id(); });
    std::atomic<int> fired{0};
    std::atomic<bool> elsewhere{false};
    const auto timer = dispatch::Timer::on(queue, 10ms, 10ms, [&] {
        if (std::this_thread::get_id() != runner) elsewhere = true;
        ++fired;
    });
    for (int i = 0; i < 500 && fired < 3; ++i) std::this_thread::sleep_for(10ms);
    int firedAtCancel = 0;
    queue.sync([&] {
        timer.cancel();
        firedAtCancel = fired;
    });
    std::this_thread::sleep_for(60ms);
    queue.sync([] {});
    EXPECT_GE(firedAtCancel, 3);
    EXPECT_EQ(fired, firedAtCancel);
    EXPECT_FALSE(elsewhere);
}

TEST(SerialQueue, TasksRunOffTheCallingThread) {
    const auto queue = dispatch::Queue::serial("test.thread", dispatch::QualityOfService::userInteractive);
    std::thread::id runner;
    queue.sync([&] { runner = std::this_thread::get_id(); });
    EXPECT_NE(runner, std::this_thread::get_id());
}

// A long-lived host that makes queues as it goes must not collect their threads, nor lose their tasks.
TEST(SerialQueue, ThreadEndsOnceTheLastHandleIsGoneAndQueuedTasksHaveRun) {
    constexpr int taskCount = 50;
    std::atomic<int> ran{0};
    pid_t thread = 0;
    {
        const auto queue = dispatch::Queue::serial("test.end", dispatch::QualityOfService::utility);
        queue.sync([&] { thread = gettid(); });
        const auto copy = queue;
        for (int i = 0; i < taskCount; ++i) {
            copy.async([&] {
                std::this_thread::sleep_for(1ms);
                ++ran;
            });
        }
    }
    const std::filesystem::path task = "/proc/self/task/" + std::to_string(thread);
    // Generous: the thread has tasks left to run, and a loaded machine may be slow to run them.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::filesystem::exists(task) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(std::filesystem::exists(task));
    EXPECT_EQ(ran, taskCount);
}

TEST(GlobalQueue, BlockingTaskDoesNotHoldUpTheNext) {
    const auto queue = dispatch::Queue::global(dispatch::QualityOfService::utility);
    // Shared with the tasks: the blocking one may still look at `release` after the test has returned.
    const auto release = std::make_shared<std::atomic<bool>>(false);
    const auto secondRan = std::make_shared<std::atomic<bool>>(false);
    queue.async([release] {
        while (!*release) std::this_thread::sleep_for(1ms);
    });
    queue.async([secondRan] { *secondRan = true; });
    for (int i = 0; i < 5000 && !*secondRan; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(*secondRan);
    *release = true;
}

TEST_F(MainQueueTest, RunsTasksFromOtherThreadsOnTheMainThreadInOrder) {
    EXPECT_EXIT(
        {
            const auto queue = dispatch::Queue::global(dispatch::QualityOfService::utility);
            queue.async([] {
                for (int i = 0; i < 3; ++i) {
                    dispatch::Queue::main().async([i] {
                        if (!onMainThread()) report("off the main thread");
                        std::fprintf(stderr, "task %d\n", i);
                    });
                }
                dispatch::Queue::main().async([] { dispatch::exitProcess(0); });
            });
            dispatch::runMain();
        },
        testing::ExitedWithCode(0), "^task 0\ntask 1\ntask 2\n$");
}

TEST_F(MainQueueTest, TimerFiresFirstThenRepeatsUntilCancelled) {
    EXPECT_EXIT(
        {
            const auto start = std::chrono::steady_clock::now();
            auto fires = std::make_shared<int>(0);
            auto timer = std::make_shared<std::optional<dispatch::Timer>>();
            *timer = dispatch::Timer::onMain(150ms, 40ms, [=] {
                const auto elapsed = std::chrono::steady_clock::now() - start;
                if (*fires == 0 && elapsed < 150ms) report("first fire too early");
                if (*fires == 2 && elapsed < 230ms) report("repeat too early");
                if (!onMainThread()) report("off the main thread");
                std::fprintf(stderr, "fire %d\n", ++*fires);
                if (*fires == 3) (*timer)->cancel();
            });
            dispatch::Timer::onMain(600ms, 0ms, [] { dispatch::exitProcess(0); });
            dispatch::runMain();
        },
        testing::ExitedWithCode(0), "^fire 1\nfire 2\nfire 3\n$");
}

TEST_F(MainQueueTest, CancelledTimerNeverFires) {
    EXPECT_EXIT(
        {
            const auto timer = dispatch::Timer::onMain(50ms, 0ms, [] { report("fired"); });
            dispatch::Queue::main().async([timer] { timer.cancel(); });
            const auto cancelledElsewhere = dispatch::Timer::onMain(80ms, 10ms, [] { report("fired too"); });
            cancelledElsewhere.cancel();
            dispatch::Timer::onMain(200ms, 0ms, [] { dispatch::exitProcess(0); });
            dispatch::runMain();
        },
        testing::ExitedWithCode(0), "^$");
}

TEST_F(MainQueueTest, SignalRunsItsHandlerOnTheMainQueue) {
    EXPECT_EXIT(
        {
            std::signal(SIGTERM, SIG_IGN);
            dispatch::SignalSource::onMain(SIGTERM, [] {
                report(onMainThread() ? "handled on the main thread" : "handled elsewhere");
                dispatch::exitProcess(3);
            });
            dispatch::Queue::main().async([] { kill(getpid(), SIGTERM); });
            dispatch::runMain();
        },
        testing::ExitedWithCode(3), "^handled on the main thread\n$");
}

TEST_F(MainQueueTest, ExitEndsTheProcessWhileQueuesAreBusy) {
    EXPECT_EXIT(
        {
            const auto queue = dispatch::Queue::serial("test.busy", dispatch::QualityOfService::standard);
            std::atomic<bool> busy{false};
            queue.async([&busy] {
                busy = true;
                for (;;) std::this_thread::sleep_for(1ms);
            });
            while (!busy) std::this_thread::sleep_for(1ms);
            dispatch::exitProcess(4);
        },
        testing::ExitedWithCode(4), "^$");
}

TEST_F(MainQueueTest, SyncFromTheQueuesOwnThreadAborts) {
    EXPECT_DEATH(
        {
            const auto queue = dispatch::Queue::serial("test.self", dispatch::QualityOfService::standard);
            queue.sync([queue] { queue.sync([] {}); });
        },
        "would deadlock");
}

}  // namespace
