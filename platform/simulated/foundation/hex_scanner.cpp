// Hexadecimal numbers read as `NSScanner scanHexLongLong:` reads them, without skipping anything first.

#include <platform/foundation.h>

#include <limits>

namespace platform::foundation {

namespace {

std::optional<unsigned> hexDigit(char character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> scanHexLongLong(std::string_view text) {
    // "0x" is a prefix only when a digit follows it; otherwise its "0" is the number.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && hexDigit(text[2])) {
        text.remove_prefix(2);
    }
    constexpr auto largest = std::numeric_limits<std::uint64_t>::max();
    std::optional<std::uint64_t> value;
    for (const char character : text) {
        const auto digit = hexDigit(character);
        if (!digit) break;
        const auto sofar = value.value_or(0);
        value = sofar > (largest >> 4) ? largest : (sofar << 4) | *digit;
    }
    return value;
}

}  // namespace platform::foundation
