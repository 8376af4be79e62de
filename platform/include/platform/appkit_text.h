#pragma once

// Fonts and styled text: what a status item's title is made of. Plain values: can be copied and used on
// any thread.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appkit.h"

namespace platform::appkit {

// A font: its PostScript name and its size in points.
struct NSFont {
    std::string fontName;
    double pointSize = 0;

    friend bool operator==(const NSFont&, const NSFont&) = default;
};

// The weights of the system font, as `NSFontWeight` values.
inline constexpr double NSFontWeightRegular = 0.0;
inline constexpr double NSFontWeightMedium = 0.23;
inline constexpr double NSFontWeightSemibold = 0.3;
inline constexpr double NSFontWeightBold = 0.4;

// The font of menu-bar items at a size; 0 gives the default size (`menuBarFontOfSize:`).
NSFont menuBarFontOfSize(double size);

// The system font whose digits all have the same width, at a size and weight
// (`monospacedDigitSystemFontOfSize:weight:`); nothing when the system has no such font.
std::optional<NSFont> monospacedDigitSystemFontOfSize(double size, double weight);

// The colour of primary text (`labelColor`): a dynamic colour that follows the appearance.
NSColor labelColor();

// The colour's components in the sRGB colour space as the application draws it now
// (`colorUsingColorSpace:` with sRGB): a dynamic colour is resolved in the application's current
// appearance. Nothing when the colour has no sRGB form.
std::optional<NSColorComponents> colorInSRGB(const NSColor& color);

// The attributes one stretch of styled text carries. `other` holds the attributes the modules never read
// (paragraph style, kerning, ...) by name, so that a copy keeps them.
struct NSTextAttributes {
    std::optional<NSFont> font;
    std::optional<NSColor> foregroundColor;
    std::map<std::string, std::string, std::less<>> other;
};

// A range of a text in UTF-16 code units, as `NSRange`.
struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;
};

// Text with attributes over stretches of it (`NSAttributedString`, and its mutable form).
class NSAttributedString {
public:
    // One stretch of text and its attributes; consecutive runs cover the text from its start.
    struct Run {
        std::string text;
        NSTextAttributes attributes;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(std::string text, NSTextAttributes attributes = {});

    // The plain text (`string`).
    std::string string() const;

    // The text's length in UTF-16 code units (`length`).
    std::size_t length() const;

    // The attributes at a UTF-16 index; none past the end.
    NSTextAttributes attributesAtIndex(std::size_t index) const;

    // Sets the font or the foreground colour over a range, keeping every other attribute. A range that
    // reaches past the end stops at the end.
    void addFont(const NSFont& font, NSRange range);
    void addForegroundColor(const NSColor& color, NSRange range);

    // Appends text with its own attributes.
    void append(std::string text, NSTextAttributes attributes);

    const std::vector<Run>& runs() const { return runs_; }

private:
    template <typename Change>
    void changeRange(NSRange range, const Change& change);

    std::vector<Run> runs_;
    std::size_t length_ = 0;  // of all the runs' text, in UTF-16 code units
};

}  // namespace platform::appkit
