// The event stream when its reader stops reading: nobody who emits waits, level reports are coalesced,
// every other event arrives in order once the reader reads again, and what never arrives is counted.

#include "events/event_output.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A pipe whose reader reads only when told; small, so that a few lines fill it.
class SlowReader {
public:
    SlowReader() {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        read_ = ends[0];
        write_ = ends[1];
        fcntl(write_, F_SETPIPE_SZ, 4096);
    }
    ~SlowReader() {
        if (read_ >= 0) close(read_);
        close(write_);
    }
    int writeEnd() const { return write_; }
    // The writer then fails with EPIPE instead of being killed by SIGPIPE, as in the recorder.
    void goAway() {
        std::signal(SIGPIPE, SIG_IGN);
        close(std::exchange(read_, -1));
    }

    // Reads what arrives until `output` has flushed (it keeps writing while we read).
    std::vector<json> readAll(EventOutput& output) {
        std::thread flusher([&] { output.flush(30s); });
        fcntl(read_, F_SETFL, O_NONBLOCK);
        std::string text;
        for (int quiet = 0; quiet < 50;) {
            char buffer[65536];
            const auto got = ::read(read_, buffer, sizeof buffer);
            if (got > 0) {
                text.append(buffer, static_cast<std::size_t>(got));
                quiet = 0;
            } else {
                ++quiet;
                std::this_thread::sleep_for(10ms);
            }
        }
        flusher.join();
        std::vector<json> events;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) events.push_back(json::parse(line));
        return events;
    }

private:
    int read_ = -1;
    int write_ = -1;
};

const auto instant = std::chrono::system_clock::time_point{};

TEST(EventOutput, AStalledReaderHoldsNobodyUpAndLosesNoEventButStaleLevels) {
    SlowReader reader;
    EventOutput output(reader.writeEnd(), 1 << 20);
    const std::string filler(200, 'x');
    // Far more than the pipe holds: each call returns at once all the same.
    for (int i = 0; i < 2000; ++i) {
        output.push("level", {{"n", i}}, instant);
        if (i % 100 == 0) output.push("warning", {{"n", i}, {"filler", filler}}, instant);
    }
    EXPECT_GT(output.flush(50ms), 0) << "the reader has not read yet";
    const auto events = reader.readAll(output);
    std::vector<int> warnings;
    std::int64_t levels = 0;
    std::int64_t skipped = 0;
    int lastLevel = -1;
    for (const auto& event : events) {
        if (event["event"] == "warning") warnings.push_back(event["n"]);
        if (event["event"] != "level") continue;
        ++levels;
        skipped += event.value("skipped", 0);
        EXPECT_GT(event["n"].get<int>(), lastLevel) << "reports stay in order";
        lastLevel = event["n"];
    }
    std::vector<int> expected;
    for (int i = 0; i < 2000; i += 100) expected.push_back(i);
    EXPECT_EQ(warnings, expected) << "every other event, in order";
    EXPECT_LT(levels, 2000) << "stale reports were coalesced";
    EXPECT_EQ(levels + skipped, 2000) << "each left-out report is counted by the next one";
    EXPECT_EQ(lastLevel, 1999) << "the newest report is delivered";
}

TEST(EventOutput, PastItsCapacityOnlyLevelReportsAreLeftOut) {
    SlowReader reader;
    EventOutput output(reader.writeEnd(), 16 * 1024);
    const std::string filler(1000, 'y');
    for (int i = 0; i < 100; ++i) {
        output.push("paused", {{"n", i}, {"filler", filler}}, instant);
        output.push("level", {{"n", i}}, instant);
    }
    auto events = reader.readAll(output);
    // Once the reader keeps up, the next report accounts for every one left out.
    output.push("level", {{"n", 100}}, instant);
    const auto last = reader.readAll(output);
    events.insert(events.end(), last.begin(), last.end());
    int paused = 0;
    std::int64_t levelsAccounted = 0;
    for (const auto& event : events) {
        if (event["event"] == "paused") {
            EXPECT_EQ(event["n"], paused++);
        }
        if (event["event"] == "level") levelsAccounted += 1 + event.value("skipped", 0);
    }
    EXPECT_EQ(paused, 100);
    EXPECT_EQ(levelsAccounted, 101);
}

TEST(EventOutput, EventsThatCannotBeDeliveredAreCounted) {
    SlowReader reader;
    EventOutput output(reader.writeEnd(), 1 << 20);
    const std::string filler(1000, 'z');
    for (int i = 0; i < 20; ++i) output.push("warning", {{"n", i}, {"filler", filler}}, instant);
    const auto waiting = output.flush(100ms);
    EXPECT_GT(waiting, 10) << "most of them wait for a reader that does not read";
    EXPECT_LE(waiting, 20);
    reader.goAway();
    EXPECT_EQ(output.flush(30s), waiting) << "a reader gone for good: the same events, now never delivered";
    output.push("stopped", {}, instant);
    EXPECT_EQ(output.flush(30s), waiting + 1);
}

}  // namespace
