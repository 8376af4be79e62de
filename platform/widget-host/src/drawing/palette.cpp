// Labels are black or white at falling opacities, so that they take on a little of whatever lies behind them;
// fills are fainter still. The widget background is a solid near-white or near-black card.

#include "drawing/palette.h"

#include <array>
#include <cstddef>
#include <variant>

namespace widget_host {

namespace {

using platform::views::HierarchicalLevel;

// Opacity of the label and fill colours, by level from primary to quaternary.
constexpr std::array<double, 4> lightLabelOpacity{0.85, 0.50, 0.26, 0.10};
constexpr std::array<double, 4> darkLabelOpacity{0.85, 0.55, 0.25, 0.10};
constexpr std::array<double, 4> lightFillOpacity{0.10, 0.08, 0.05, 0.03};
constexpr std::array<double, 4> darkFillOpacity{0.10, 0.08, 0.05, 0.03};

constexpr NSColorComponents lightBackground{1.0, 1.0, 1.0, 1.0};
constexpr NSColorComponents darkBackground{0.14, 0.14, 0.15, 1.0};

bool drawsDark(const platform::appkit::NSAppearance& appearance) {
    using namespace platform::appkit;
    return appearance.bestMatchFromAppearancesWithNames({NSAppearanceNameAqua, NSAppearanceNameDarkAqua}) ==
           std::string(NSAppearanceNameDarkAqua);
}

NSColorComponents ink(bool dark, double opacity) {
    return dark ? NSColorComponents{1, 1, 1, opacity} : NSColorComponents{0, 0, 0, opacity};
}

}  // namespace

Palette::Palette(platform::appkit::NSAppearance appearance)
    : appearance_(std::move(appearance)), dark_(drawsDark(appearance_)) {}

NSColorComponents Palette::widgetBackground() const {
    return dark_ ? darkBackground : lightBackground;
}

NSColorComponents Palette::label(HierarchicalLevel level) const {
    const auto index = static_cast<std::size_t>(level);
    return ink(dark_, dark_ ? darkLabelOpacity.at(index) : lightLabelOpacity.at(index));
}

NSColorComponents Palette::fill(HierarchicalLevel level) const {
    const auto index = static_cast<std::size_t>(level);
    return ink(dark_, dark_ ? darkFillOpacity.at(index) : lightFillOpacity.at(index));
}

NSColorComponents Palette::resolve(const platform::views::ForegroundStyle& style) const {
    if (const auto* level = std::get_if<HierarchicalLevel>(&style)) return label(*level);
    return std::get<platform::appkit::NSColor>(style).resolvedComponents(appearance_);
}

}  // namespace widget_host
