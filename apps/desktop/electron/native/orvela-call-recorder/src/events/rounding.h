#pragma once

#include <cmath>

// Rounded to one decimal, halves away from zero: 2.25 gives 2.3, -2.25 gives -2.3.
//
// A value of 2^52 or more in size is already a whole number (a double has no fraction digits left there),
// so it is its own rounding and comes back as it is; multiplying it by 10 could overflow to infinity
// (1.7e308 would) and turn a real figure into one JSON cannot hold. Infinity and NaN come back unchanged.
inline double roundToOneDecimal(double value) {
    if (!(std::fabs(value) < 0x1p52)) return value;
    return std::round(value * 10) / 10;
}
