#pragma once

// The trackpad's haptic performer (`NSHapticFeedbackManager`).

#include <cstdint>

namespace platform::appkit {

enum class NSHapticFeedbackPattern : std::int64_t { generic = 0, alignment = 1, levelChange = 2 };

// When the tap plays: with the next screen refresh (default), at once (now), or after drawing completes.
enum class NSHapticFeedbackPerformanceTime : std::uint64_t { defaultTime = 0, now = 1, drawCompleted = 2 };

// Asks the default performer (`NSHapticFeedbackManager.defaultPerformer`) to play the pattern
// (`performFeedbackPattern:performanceTime:`). Whether the hardware taps is not reported. Throws
// `foundation::NSException` when the system refuses the request.
void performHapticFeedback(NSHapticFeedbackPattern pattern, NSHapticFeedbackPerformanceTime performanceTime);

}  // namespace platform::appkit
