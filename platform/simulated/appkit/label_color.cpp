// The label colour, and colours resolved in the application's appearance.

#include <platform/appkit_text.h>

#include "appkit/simulated_application.h"

namespace platform::appkit {

NSColor labelColor() {
    return NSColor::colorWithName("labelColor", [](const NSAppearance& appearance) {
        const auto match =
            appearance.bestMatchFromAppearancesWithNames({NSAppearanceNameAqua, NSAppearanceNameDarkAqua});
        // Primary text is black on light backgrounds and white on dark ones, slightly translucent on both.
        const double white = match == std::string(NSAppearanceNameDarkAqua) ? 1.0 : 0.0;
        return NSColor::colorWithSRGBRed(white, white, white, 0.85);
    });
}

std::optional<NSColorComponents> colorInSRGB(const NSColor& color) {
    const auto appearance = simulated::withApplication(
        [](const simulated::SimulatedApplication& application) { return application.currentAppearance(); });
    return color.resolvedComponents(appearance);
}

}  // namespace platform::appkit
