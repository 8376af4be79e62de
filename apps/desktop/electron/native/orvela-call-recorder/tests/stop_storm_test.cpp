// A few dozen recordings stopped at random moments from their first millisecond, by every stop path and by
// SIGKILL, several at once so that stops land while threads start and files open. The start-up signals
// test looks closely at the first 80 ms; this one at the whole recording and at the file each run leaves.
// The long form, a thousand runs, is bench/stop_storm.sh.

#include <gtest/gtest.h>

#include <random>

#include "stop_storm.h"

namespace {

using namespace std::chrono_literals;

TEST(StopStorm, EveryStopAtAnyMomentLeavesOneStoppedEventAndTheFileItDescribes) {
    const auto seed = std::random_device{}();
    std::mt19937 draw(seed);
    const auto runs = drawStopRuns(24, 1500ms, draw);
    for (const auto& problems : stopAll(runs, 4)) {
        for (const auto& problem : problems) ADD_FAILURE() << problem << " (seed " << seed << ")";
    }
}

}  // namespace
