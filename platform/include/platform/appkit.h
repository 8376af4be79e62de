#pragma once

// Running applications and handing activation between them; appearances and colours that depend on them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::appkit {

// How an application may be activated: a regular one has a Dock icon and menus, an accessory one only
// shows windows when asked, a prohibited one never shows any.
enum class NSApplicationActivationPolicy : std::int64_t { regular = 0, accessory = 1, prohibited = 2 };

// A running application as the system saw it when asked. A plain value.
struct NSRunningApplication {
    std::int32_t processIdentifier = 0;
    bool terminated = false;
    NSApplicationActivationPolicy activationPolicy = NSApplicationActivationPolicy::regular;
};

// The running instances of an application, in the system's order; empty when none runs.
std::vector<NSRunningApplication> runningApplicationsWithBundleIdentifier(std::string_view bundleIdentifier);

// The running application of a process (`runningApplicationWithProcessIdentifier:`); nothing when the
// process is no application (or no longer runs).
std::optional<NSRunningApplication> runningApplicationWithProcessIdentifier(std::int32_t processIdentifier);

// `NSApplicationActivationOptions` bits.
inline constexpr std::uint64_t NSApplicationActivateAllWindows = 1U << 0;
inline constexpr std::uint64_t NSApplicationActivateIgnoringOtherApps = 1U << 1;

// Asks the system to make the application active (`activateWithOptions:`); whether the request was accepted.
bool activateApplication(const NSRunningApplication& application, std::uint64_t options);

// Lets this application give up activation to another, so that the other's own activation request is
// honoured (`NSApp yieldActivationToApplication:`, macOS 14 and later).
void yieldActivationToApplication(const NSRunningApplication& application);

// The standard light and dark appearances, and the variants of each (vibrant, high contrast).
inline constexpr std::string_view NSAppearanceNameAqua = "NSAppearanceNameAqua";
inline constexpr std::string_view NSAppearanceNameDarkAqua = "NSAppearanceNameDarkAqua";
inline constexpr std::string_view NSAppearanceNameVibrantLight = "NSAppearanceNameVibrantLight";
inline constexpr std::string_view NSAppearanceNameVibrantDark = "NSAppearanceNameVibrantDark";
inline constexpr std::string_view NSAppearanceNameAccessibilityHighContrastAqua =
    "NSAppearanceNameAccessibilityHighContrastAqua";
inline constexpr std::string_view NSAppearanceNameAccessibilityHighContrastDarkAqua =
    "NSAppearanceNameAccessibilityHighContrastDarkAqua";
inline constexpr std::string_view NSAppearanceNameAccessibilityHighContrastVibrantLight =
    "NSAppearanceNameAccessibilityHighContrastVibrantLight";
inline constexpr std::string_view NSAppearanceNameAccessibilityHighContrastVibrantDark =
    "NSAppearanceNameAccessibilityHighContrastVibrantDark";

// The look the interface is drawn in. A plain value: can be copied and used on any thread.
class NSAppearance {
public:
    // The appearance of one of the names above; nothing for a name the system does not know.
    static std::optional<NSAppearance> appearanceNamed(std::string_view name);

    const std::string& name() const { return name_; }

    // The one of `names` that this appearance is drawn closest to: its own name when listed, otherwise the
    // standard appearance it is a variant of (aqua for the light ones, darkAqua for the dark ones) when
    // listed; nothing when neither is.
    std::optional<std::string> bestMatchFromAppearancesWithNames(const std::vector<std::string_view>& names) const;

private:
    explicit NSAppearance(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

// A colour's components in the sRGB colour space, as fractions of full intensity; alpha 1 is opaque.
struct NSColorComponents {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend bool operator==(const NSColorComponents&, const NSColorComponents&) = default;
};

// A colour: fixed sRGB components, or a dynamic colour whose provider chooses the colour for the appearance it
// is drawn in. A plain value: copies share the provider, which may be called on any thread, as often as the
// colour is drawn.
class NSColor {
public:
    using DynamicProvider = std::function<NSColor(const NSAppearance&)>;

    // Components outside 0…1 are clamped into it; one that is not a number counts as 0.
    static NSColor colorWithSRGBRed(double red, double green, double blue, double alpha);

    // A dynamic colour. A provider that answers with another dynamic colour has it resolved in turn; a chain
    // of more than 16 providers resolves to transparent black rather than running on.
    static NSColor colorWithName(std::string name, DynamicProvider provider);

    // Empty for a fixed colour.
    const std::string& colorName() const { return name_; }
    bool isDynamic() const { return static_cast<bool>(provider_); }

    // The components this colour is drawn with in `appearance`.
    NSColorComponents resolvedComponents(const NSAppearance& appearance) const;

private:
    NSColor(std::string name, NSColorComponents components, DynamicProvider provider)
        : name_(std::move(name)), components_(components), provider_(std::move(provider)) {}

    std::string name_;
    NSColorComponents components_;
    DynamicProvider provider_;
};

}  // namespace platform::appkit
