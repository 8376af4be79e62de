// Appearances by name: each known one is a standard appearance (aqua, darkAqua) or a variant of one.

#include <platform/appkit.h>

#include <algorithm>
#include <array>
#include <utility>

namespace platform::appkit {

namespace {

struct KnownAppearance {
    std::string_view name;
    std::string_view standard;  // the standard appearance it is a variant of, or itself
};

constexpr std::array<KnownAppearance, 8> knownAppearances{{
    {NSAppearanceNameAqua, NSAppearanceNameAqua},
    {NSAppearanceNameDarkAqua, NSAppearanceNameDarkAqua},
    {NSAppearanceNameVibrantLight, NSAppearanceNameAqua},
    {NSAppearanceNameVibrantDark, NSAppearanceNameDarkAqua},
    {NSAppearanceNameAccessibilityHighContrastAqua, NSAppearanceNameAqua},
    {NSAppearanceNameAccessibilityHighContrastDarkAqua, NSAppearanceNameDarkAqua},
    {NSAppearanceNameAccessibilityHighContrastVibrantLight, NSAppearanceNameAqua},
    {NSAppearanceNameAccessibilityHighContrastVibrantDark, NSAppearanceNameDarkAqua},
}};

const KnownAppearance* findKnown(std::string_view name) {
    const auto* found = std::find_if(knownAppearances.begin(), knownAppearances.end(),
                                     [&](const KnownAppearance& known) { return known.name == name; });
    return found == knownAppearances.end() ? nullptr : found;
}

}  // namespace

std::optional<NSAppearance> NSAppearance::appearanceNamed(std::string_view name) {
    if (findKnown(name) == nullptr) return std::nullopt;
    return NSAppearance(std::string(name));
}

std::optional<std::string> NSAppearance::bestMatchFromAppearancesWithNames(
    const std::vector<std::string_view>& names) const {
    const auto listed = [&](std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (listed(name_)) return name_;
    const KnownAppearance* known = findKnown(name_);
    if (known != nullptr && listed(known->standard)) return std::string(known->standard);
    return std::nullopt;
}

}  // namespace platform::appkit
