#include "appkit/haptic_performer.h"

#include <platform/foundation.h>

#include "foundation/autorelease_pool.h"

namespace platform::simulated {

HapticPerformer& HapticPerformer::defaultPerformer() {
    static HapticPerformer performer;
    return performer;
}

void HapticPerformer::perform(appkit::NSHapticFeedbackPattern pattern,
                              appkit::NSHapticFeedbackPerformanceTime performanceTime) {
    desktopLock().withLock([&] {
        if (refuses_) {
            throw foundation::NSException("NSInternalInconsistencyException",
                                          "the haptic performer refused the request");
        }
        performances_.push_back({pattern, performanceTime});
    });
}

void HapticPerformer::setRefusesRequests(bool refuses) {
    desktopLock().withLock([&] { refuses_ = refuses; });
}

std::vector<HapticPerformance> HapticPerformer::performances() const {
    return desktopLock().withLock(
        [&] { return std::vector<HapticPerformance>(performances_.begin(), performances_.end()); });
}

void HapticPerformer::reset() {
    desktopLock().withLock([&] {
        refuses_ = false;
        performances_.clear();
    });
}

}  // namespace platform::simulated

namespace platform::appkit {

void performHapticFeedback(NSHapticFeedbackPattern pattern, NSHapticFeedbackPerformanceTime performanceTime) {
    simulated::HapticPerformer::defaultPerformer().perform(pattern, performanceTime);
}

}  // namespace platform::appkit
