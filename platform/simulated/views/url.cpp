// URLs as the widget makes them from a scheme and a path: checked for a scheme and for characters that no
// URL may hold, not parsed further.

#include <platform/views.h>

#include <algorithm>

namespace platform::views {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSchemeCharacter(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.';
}

// Bytes of UTF-8 text beyond ASCII are never controls or spaces of this kind, so a byte test suffices.
bool isForbidden(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

bool hasScheme(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(text.front())) return false;
    const auto scheme = text.substr(0, colon);
    return std::all_of(scheme.begin(), scheme.end(), isSchemeCharacter);
}

}  // namespace

std::optional<URL> URL::fromString(std::string_view text) {
    if (!hasScheme(text) || std::any_of(text.begin(), text.end(), isForbidden)) return std::nullopt;
    return URL(std::string(text));
}

}  // namespace platform::views
