#include "color_from_hex.h"

#include <platform/foundation.h>

#include <algorithm>

namespace StatusItemNative {

namespace {

constexpr std::string_view trimmed = "# ";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(trimmed);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(trimmed) - first + 1);
}

// Characters as the system counts them, in UTF-16 code units: every byte that starts a character is one,
// and a four-byte character is two.
std::size_t characterCount(std::string_view utf8) {
    return std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; }) +
           std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xF8) == 0xF0; });
}

double component(std::uint64_t value, int shift) {
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

}  // namespace

std::optional<platform::appkit::NSColor> ColorFromHex(std::string_view text) {
    const auto digits = trim(text);
    if (characterCount(digits) != 6) return std::nullopt;
    const auto value = platform::foundation::scanHexLongLong(digits);
    if (!value) return std::nullopt;
    return platform::appkit::NSColor::colorWithSRGBRed(component(*value, 16), component(*value, 8),
                                                       component(*value, 0), 1.0);
}

}  // namespace StatusItemNative
