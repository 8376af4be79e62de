#include "capture/call_follower.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Step = CallFollower::Step;
using std::chrono::milliseconds;

// One poll of the call app: at `at` ms, whether it captures and whether the recording is paused, and the
// step the follower must answer.
struct Poll {
    int at;
    bool capturing;
    bool paused;
    Step expected;
};

struct Story {
    const char* name;
    std::vector<Poll> polls;
    bool stopResuming = false;
};

void PrintTo(const Story& story, std::ostream* out) {
    *out << story.name;
}

class CallFollowerStories : public testing::TestWithParam<Story> {};

TEST_P(CallFollowerStories, AnswersEveryPoll) {
    CallFollower follower;
    if (GetParam().stopResuming) follower.stopResuming();
    const CallFollower::Clock::time_point start{};
    for (const auto& poll : GetParam().polls) {
        EXPECT_EQ(follower.observe(poll.capturing, poll.paused, start + milliseconds(poll.at)), poll.expected)
            << "at " << poll.at << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CallFollowerStories,
    testing::Values(Story{"NoPauseBeforeTheCallAppWasSeen",
                          {{0, false, false, Step::none}, {5000, false, false, Step::none}}},
                    Story{"PausesAfterAQuarterSecondOfQuiet",
                          {{0, true, false, Step::none},
                           {100, false, false, Step::none},
                           {349, false, false, Step::none},
                           {350, false, false, Step::pause}}},
                    Story{"CapturingAgainRestartsTheQuiet",
                          {{0, true, false, Step::none},
                           {100, false, false, Step::none},
                           {300, true, false, Step::none},
                           {400, false, false, Step::none},
                           {600, false, false, Step::none},
                           {650, false, false, Step::pause}}},
                    Story{"ResumesAfterHalfASecondOfCapture",
                          {{0, true, false, Step::none},
                           {100, false, true, Step::none},
                           {200, true, true, Step::none},
                           {699, true, true, Step::none},
                           {700, true, true, Step::resume}}},
                    Story{"AnInterruptedCaptureCountsAnew",
                          {{0, true, false, Step::none},
                           {100, true, true, Step::none},
                           {400, false, true, Step::none},
                           {500, true, true, Step::none},
                           {999, true, true, Step::none},
                           {1000, true, true, Step::resume}}},
                    Story{"NoResumeOnceResumingStopped",
                          {{0, true, false, Step::none}, {100, true, true, Step::none}, {5000, true, true, Step::none}},
                          true}),
    [](const testing::TestParamInfo<Story>& story) { return std::string(story.param.name); });

}  // namespace
