#include "text/utf8.h"

#include <cstdint>

namespace {

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The sequence length a lead byte announces and the bits it carries; 0 for a byte that cannot lead (a
// continuation byte, or C0, C1 and F5 to FF, which only ever start overlong or out-of-range forms).
struct Lead {
    std::size_t length;
    char32_t bits;
};

Lead leadOf(std::uint8_t byte) {
    if (byte < 0x80) return {1, byte};
    if (byte >= 0xC2 && byte <= 0xDF) return {2, static_cast<char32_t>(byte & 0x1F)};
    if (byte >= 0xE0 && byte <= 0xEF) return {3, static_cast<char32_t>(byte & 0x0F)};
    if (byte >= 0xF0 && byte <= 0xF4) return {4, static_cast<char32_t>(byte & 0x07)};
    return {0, 0};
}

// The smallest code point each length may encode; anything below is an overlong form.
constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

bool isScalarValue(char32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

}  // namespace

std::optional<DecodedCodePoint> decodeUtf8(std::string_view bytes, std::size_t offset) {
    if (offset >= bytes.size()) return std::nullopt;
    const auto lead = leadOf(static_cast<std::uint8_t>(bytes[offset]));
    if (lead.length == 0 || lead.length > bytes.size() - offset) return std::nullopt;
    char32_t codePoint = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[offset + i]);
        if (!isContinuation(byte)) return std::nullopt;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (codePoint < smallestOfLength[lead.length] || !isScalarValue(codePoint)) return std::nullopt;
    return DecodedCodePoint{codePoint, lead.length};
}

std::optional<DecodedCodePoint> decodeUtf8Before(std::string_view bytes, std::size_t start, std::size_t end) {
    if (end <= start || end > bytes.size()) return std::nullopt;
    // Back over at most three continuation bytes to the byte that should lead them.
    std::size_t first = end - 1;
    while (first > start && end - first < 4 && isContinuation(static_cast<std::uint8_t>(bytes[first]))) --first;
    const auto decoded = decodeUtf8(bytes, first);
    if (!decoded || first + decoded->length != end) return std::nullopt;
    return decoded;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t offset = 0; offset < bytes.size();) {
        const auto decoded = decodeUtf8(bytes, offset);
        if (!decoded) return false;
        offset += decoded->length;
    }
    return true;
}
