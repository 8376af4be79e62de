// The system's fonts: one family, whose names say which font of it is meant and at what weight.

#include <platform/appkit_text.h>

#include <array>
#include <cmath>
#include <string_view>

namespace platform::appkit {

namespace {

// What the system uses when asked for size 0, for menus, the menu bar and controls alike.
constexpr double defaultPointSize = 13;

struct NamedWeight {
    double weight;
    std::string_view fontName;  // the monospaced-digit font of that weight
};

constexpr std::array<NamedWeight, 9> namedWeights{{
    {-0.8, ".SystemFont-MonospacedDigits-Ultralight"},
    {-0.6, ".SystemFont-MonospacedDigits-Thin"},
    {-0.4, ".SystemFont-MonospacedDigits-Light"},
    {NSFontWeightRegular, ".SystemFont-MonospacedDigits-Regular"},
    {NSFontWeightMedium, ".SystemFont-MonospacedDigits-Medium"},
    {NSFontWeightSemibold, ".SystemFont-MonospacedDigits-Semibold"},
    {NSFontWeightBold, ".SystemFont-MonospacedDigits-Bold"},
    {0.56, ".SystemFont-MonospacedDigits-Heavy"},
    {0.62, ".SystemFont-MonospacedDigits-Black"},
}};

// A weight between the named ones is drawn with the nearest; one that is not a number, as regular.
const NamedWeight& nearestWeight(double weight) {
    if (std::isnan(weight)) weight = NSFontWeightRegular;
    const NamedWeight* nearest = &namedWeights.front();
    for (const auto& named : namedWeights) {
        if (std::abs(named.weight - weight) < std::abs(nearest->weight - weight)) nearest = &named;
    }
    return *nearest;
}

double pointSizeOrDefault(double size) {
    return size > 0 && std::isfinite(size) ? size : defaultPointSize;
}

}  // namespace

NSFont menuBarFontOfSize(double size) {
    return {".SystemFont-Regular", pointSizeOrDefault(size)};
}

std::optional<NSFont> monospacedDigitSystemFontOfSize(double size, double weight) {
    return NSFont{std::string(nearestWeight(weight).fontName), pointSizeOrDefault(size)};
}

}  // namespace platform::appkit
