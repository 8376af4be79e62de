#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// One code point read from UTF-8 and how many bytes it took.
struct DecodedCodePoint {
    char32_t codePoint;
    std::size_t length;
};

// The code point that starts at `offset`; nothing when the bytes there are not well-formed UTF-8 (an
// overlong form, a surrogate, a code point past U+10FFFF or a sequence cut short by the end of the text).
std::optional<DecodedCodePoint> decodeUtf8(std::string_view bytes, std::size_t offset);

// The code point that ends just before `end`, its first byte no earlier than `start`; nothing when the
// bytes there are not well-formed UTF-8.
std::optional<DecodedCodePoint> decodeUtf8Before(std::string_view bytes, std::size_t start, std::size_t end);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view bytes);
