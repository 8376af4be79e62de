// Appearances and dynamic colours: a colour with light and dark variants, built as a widget builds its own,
// resolves to the dark one exactly in the dark appearances.

#include <gtest/gtest.h>

#include <platform/appkit.h>

#include <cmath>
#include <string>

namespace {

using namespace platform::appkit;

const NSColorComponents lightVariant{0.52, 0.08, 0.08, 1.0};
const NSColorComponents darkVariant{0.98, 0.78, 0.78, 1.0};

NSColor lightOrDark() {
    return NSColor::colorWithName("vencido", [](const NSAppearance& appearance) {
        const auto match =
            appearance.bestMatchFromAppearancesWithNames({NSAppearanceNameAqua, NSAppearanceNameDarkAqua});
        const auto& variant = match == std::string(NSAppearanceNameDarkAqua) ? darkVariant : lightVariant;
        return NSColor::colorWithSRGBRed(variant.red, variant.green, variant.blue, variant.alpha);
    });
}

TEST(DynamicColour, ResolvesToTheVariantOfTheAppearancesStandardLook) {
    struct Case {
        std::string_view appearance;
        NSColorComponents expected;
    };
    const Case cases[] = {
        {NSAppearanceNameAqua, lightVariant},
        {NSAppearanceNameDarkAqua, darkVariant},
        {NSAppearanceNameVibrantLight, lightVariant},
        {NSAppearanceNameVibrantDark, darkVariant},
        {NSAppearanceNameAccessibilityHighContrastAqua, lightVariant},
        {NSAppearanceNameAccessibilityHighContrastDarkAqua, darkVariant},
        {NSAppearanceNameAccessibilityHighContrastVibrantDark, darkVariant},
    };
    const NSColor colour = lightOrDark();
    for (const auto& [name, expected] : cases) {
        const auto appearance = NSAppearance::appearanceNamed(name);
        ASSERT_TRUE(appearance) << name;
        EXPECT_EQ(colour.resolvedComponents(*appearance), expected) << name;
    }
    EXPECT_EQ(colour.colorName(), "vencido");
}

TEST(DynamicColour, BestMatchPrefersTheAppearanceItselfAndOtherwiseFindsNothing) {
    const auto vibrantDark = NSAppearance::appearanceNamed(NSAppearanceNameVibrantDark);
    ASSERT_TRUE(vibrantDark);
    EXPECT_EQ(vibrantDark->bestMatchFromAppearancesWithNames({NSAppearanceNameDarkAqua, NSAppearanceNameVibrantDark}),
              std::string(NSAppearanceNameVibrantDark));
    // Without a match a light-or-dark colour falls back to its light variant.
    EXPECT_EQ(vibrantDark->bestMatchFromAppearancesWithNames({NSAppearanceNameAqua}), std::nullopt);
    EXPECT_FALSE(NSAppearance::appearanceNamed("NSAppearanceNameSepia"));
}

TEST(DynamicColour, FixedComponentsAreClampedAndAProviderLoopEnds) {
    const auto aqua = NSAppearance::appearanceNamed(NSAppearanceNameAqua);
    EXPECT_EQ(NSColor::colorWithSRGBRed(-1, 2, 0.5, std::nan("")).resolvedComponents(*aqua),
              (NSColorComponents{0, 1, 0.5, 0}));

    NSColor::DynamicProvider itself;
    itself = [&itself](const NSAppearance&) { return NSColor::colorWithName("loop", itself); };
    EXPECT_EQ(NSColor::colorWithName("loop", itself).resolvedComponents(*aqua), (NSColorComponents{0, 0, 0, 0}));
}

}  // namespace
