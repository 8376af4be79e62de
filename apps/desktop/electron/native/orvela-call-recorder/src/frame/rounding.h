#pragma once

#include <cmath>

// Rounded to one decimal, halves away from zero: 2.25 gives 2.3, -2.25 gives -2.3.
inline double roundToOneDecimal(double value) {
    return std::round(value * 10) / 10;
}
