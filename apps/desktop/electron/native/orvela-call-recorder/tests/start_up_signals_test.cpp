// A stop sent at any moment of a recording's start-up is never lost: the recording ends with one "stopped"
// event and status 0 however early the signal came. Many runs at random moments, several at once so that
// threads start while the signals arrive.

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <random>
#include <thread>

#include "event_lines.h"
#include "quiet_mac.h"
#include "recording_session.h"

namespace {

using namespace std::chrono_literals;

struct Outcome {
    int signal;
    std::chrono::microseconds delay;
    ProgramResult result;
};

Outcome stopAfter(int signal, std::chrono::microseconds delay) {
    RecordingSession session(quietMac);
    auto& program = session.start();
    std::this_thread::sleep_for(delay);
    program.signal(signal);
    return {signal, delay, program.finish(30s)};
}

TEST(StartUpSignals, AStopAtAnyMomentOfTheStartEndsTheRecordingInOrder) {
    constexpr int signals[] = {SIGTERM, SIGINT, SIGHUP};
    constexpr int rounds = 12;
    constexpr int atOnce = 6;
    std::mt19937 draw(std::random_device{}());
    std::uniform_int_distribution<int> microseconds(0, 80000);
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::future<Outcome>> runs;
        for (int i = 0; i < atOnce; ++i) {
            const int signal = signals[(round * atOnce + i) % 3];
            runs.push_back(
                std::async(std::launch::async, stopAfter, signal, std::chrono::microseconds(microseconds(draw))));
        }
        for (auto& run : runs) {
            const auto outcome = run.get();
            const auto context = "signal " + std::to_string(outcome.signal) + " after " +
                                 std::to_string(outcome.delay.count()) + " µs\n" + outcome.result.standardError;
            EXPECT_EQ(outcome.result.exitStatus, 0) << context;
            const auto events = parseEvents(outcome.result.standardOutput);
            const auto stopped = eventsNamed(events, "stopped");
            ASSERT_EQ(stopped.size(), 1u) << context << outcome.result.standardOutput;
            EXPECT_EQ(stopped[0]["reason"], "signal") << context;
            EXPECT_EQ(events.back()["event"], "stopped") << context;
        }
    }
}

}  // namespace
