// Fixed and dynamic colours. A dynamic colour asks its provider each time it is resolved, as the system does
// when an appearance changes, so nothing is cached here.

#include <platform/appkit.h>

#include <algorithm>
#include <cmath>

namespace platform::appkit {

namespace {

// Enough for any colour built from other dynamic colours; a provider that answers with itself stops here.
constexpr int maximumProviderChain = 16;

}  // namespace

NSColor NSColor::colorWithSRGBRed(double red, double green, double blue, double alpha) {
    const auto unit = [](double component) { return std::isnan(component) ? 0.0 : std::clamp(component, 0.0, 1.0); };
    return NSColor({}, {unit(red), unit(green), unit(blue), unit(alpha)}, nullptr);
}

NSColor NSColor::colorWithName(std::string name, DynamicProvider provider) {
    return NSColor(std::move(name), {}, std::move(provider));
}

NSColorComponents NSColor::resolvedComponents(const NSAppearance& appearance) const {
    NSColor resolved = *this;
    for (int chain = 0; resolved.isDynamic(); ++chain) {
        if (chain == maximumProviderChain) return {0, 0, 0, 0};
        resolved = resolved.provider_(appearance);
    }
    return resolved.components_;
}

}  // namespace platform::appkit
