#include "appkit/haptic_performer.h"

#include <platform/foundation.h>

namespace platform::simulated {

HapticPerformer& HapticPerformer::defaultPerformer() {
    static HapticPerformer performer;
    return performer;
}

void HapticPerformer::perform(appkit::NSHapticFeedbackPattern pattern,
                              appkit::NSHapticFeedbackPerformanceTime performanceTime) {
    const std::scoped_lock lock(mutex_);
    if (refuses_) {
        throw foundation::NSException("NSInternalInconsistencyException", "the haptic performer refused the request");
    }
    performances_.push_back({pattern, performanceTime});
}

void HapticPerformer::setRefusesRequests(bool refuses) {
    const std::scoped_lock lock(mutex_);
    refuses_ = refuses;
}

std::vector<HapticPerformance> HapticPerformer::performances() const {
    const std::scoped_lock lock(mutex_);
    return performances_;
}

void HapticPerformer::reset() {
    const std::scoped_lock lock(mutex_);
    refuses_ = false;
    performances_.clear();
}

}  // namespace platform::simulated

namespace platform::appkit {

void performHapticFeedback(NSHapticFeedbackPattern pattern, NSHapticFeedbackPerformanceTime performanceTime) {
    simulated::HapticPerformer::defaultPerformer().perform(pattern, performanceTime);
}

}  // namespace platform::appkit
