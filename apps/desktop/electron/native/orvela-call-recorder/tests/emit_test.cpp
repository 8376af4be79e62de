#include "events/emit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Points standard output at a fresh file for the life of the object.
class CapturedStandardOutput {
public:
    CapturedStandardOutput() {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        file_ = std::tmpfile();
        dup2(fileno(file_), STDOUT_FILENO);
    }
    ~CapturedStandardOutput() {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        std::fclose(file_);
    }
    // Everything emitted so far, once written.
    std::string text() const {
        Emit::flush(std::chrono::seconds(30));
        std::string result;
        std::rewind(file_);
        char buffer[65536];
        while (const auto got = std::fread(buffer, 1, sizeof buffer, file_)) result.append(buffer, got);
        return result;
    }

private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

TEST(Emit, ThreadsEmittingAtOnceWriteOnlyWholeLines) {
    constexpr int threads = 8;
    constexpr int eventsPerThread = 200;
    const std::string filler(3000, 'x');  // lines long enough that a torn write would show
    CapturedStandardOutput captured;
    {
        std::vector<std::jthread> emitters;
        for (int t = 0; t < threads; ++t) {
            emitters.emplace_back([t, &filler] {
                for (int i = 0; i < eventsPerThread; ++i)
                    Emit::event("sample", {{"thread", t}, {"i", i}, {"f", filler}});
            });
        }
    }
    std::istringstream lines(captured.text());
    std::vector<int> nextOfThread(threads, 0);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const auto event = nlohmann::json::parse(line);
        const int t = event["thread"];
        EXPECT_EQ(event["i"], nextOfThread[t]++) << "a thread's lines appear in the order it emitted them";
        EXPECT_EQ(event["f"], filler);
    }
    EXPECT_EQ(count, threads * eventsPerThread);
}

// No event is lost for a figure JSON cannot hold: it is written, with null for that figure.
TEST(Emit, AnEventWithANonFiniteNumberIsWrittenWithNull) {
    CapturedStandardOutput captured;
    Emit::event("level", {{"rms", std::numeric_limits<double>::quiet_NaN()},
                          {"peak", std::numeric_limits<double>::infinity()},
                          {"seconds", 1.5}});
    Emit::event("build-info", {{"debug", false}});
    std::istringstream lines(captured.text());
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 2u) << captured.text();
    EXPECT_EQ(events[0]["event"], "level");
    EXPECT_EQ(events[0]["rms"], nullptr);
    EXPECT_EQ(events[0]["peak"], nullptr);
    EXPECT_EQ(events[0]["seconds"], 1.5);
    EXPECT_EQ(events[1]["event"], "build-info");
}

TEST(Emit, FailWritesTheErrorAndExitsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's standard output is where the event goes; route it to standard error to match it. The
    // test runner's own buffered output may follow it there.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Emit::fail("tap-failed", "No se pudo crear.", -50);
        },
        testing::ExitedWithCode(1),
        R"(^\{"code":"tap-failed","event":"error","message":"No se pudo crear\.","osStatus":-50,"ts":"[^"]+"\}
)");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Emit::fail("no-audio", "Sin audio.");
        },
        testing::ExitedWithCode(1), R"(^\{"code":"no-audio","event":"error","message":"Sin audio\.","ts":"[^"]+"\}
)");
}

}  // namespace
