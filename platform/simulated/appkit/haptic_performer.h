#pragma once

// The trackpad's haptic performer of the simulated desktop: it plays nothing, but keeps what it was asked
// to play, and refuses every request while the control says the system raises. Safe on any thread: the
// desktop's lock guards it.

#include <platform/appkit_haptics.h>

#include <deque>
#include <vector>

namespace platform::simulated {

struct HapticPerformance {
    appkit::NSHapticFeedbackPattern pattern;
    appkit::NSHapticFeedbackPerformanceTime performanceTime;
};

class HapticPerformer {
public:
    // The one performer of the process (`NSHapticFeedbackManager.defaultPerformer`).
    static HapticPerformer& defaultPerformer();

    // Plays the pattern: logs it, or throws foundation::NSException, logging nothing, while it refuses.
    void perform(appkit::NSHapticFeedbackPattern pattern, appkit::NSHapticFeedbackPerformanceTime performanceTime);

    void setRefusesRequests(bool refuses);

    // What it played, oldest first.
    std::vector<HapticPerformance> performances() const;

    // As a new process finds it: accepting requests, nothing played.
    void reset();

private:
    bool refuses_ = false;
    // A deque, so that playing one more never moves the ones played before, however many there are.
    std::deque<HapticPerformance> performances_;
};

}  // namespace platform::simulated
