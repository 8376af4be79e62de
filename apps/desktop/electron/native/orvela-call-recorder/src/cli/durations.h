#pragma once

#include <chrono>
#include <limits>

// Milliseconds as nanoseconds for a timer, saturating: a wait too long to count in nanoseconds (some 292
// years) stays the longest one that can be counted instead of wrapping round to a short or negative one.
inline std::chrono::nanoseconds saturatingNanoseconds(std::chrono::milliseconds wait) {
    using std::chrono::nanoseconds;
    constexpr auto longest = std::chrono::duration_cast<std::chrono::milliseconds>(nanoseconds::max());
    if (wait >= longest) return nanoseconds::max();
    if (wait <= -longest) return nanoseconds::min();
    return wait;
}
