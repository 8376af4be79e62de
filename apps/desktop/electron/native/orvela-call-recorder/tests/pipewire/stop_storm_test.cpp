// The stop storm on a PipeWire server: recordings stopped at random moments by every stop path, or killed,
// four at a time, each checked for one "stopped" and a file of exactly the frames it reports (after a
// kill, all but about its last second).

#include <gtest/gtest.h>

#include <random>

#include "call_app.h"
#include "stop_storm.h"
#include "test_server.h"

namespace {

using namespace std::chrono_literals;

TEST(PipeWireStopStorm, EveryStopAtAnyMomentLeavesOneStoppedEventAndTheFileItDescribes) {
    testServer();
    // The runs that follow the call pause when it lets the microphone go.
    const CallApp call;
    const auto seed = std::random_device{}();
    std::mt19937 draw(seed);
    const auto runs = drawStopRuns(100, 1500ms, draw);
    for (const auto& problems : stopAll(runs, 4)) {
        for (const auto& problem : problems) ADD_FAILURE() << problem << " (seed " << seed << ")";
    }
}

}  // namespace
