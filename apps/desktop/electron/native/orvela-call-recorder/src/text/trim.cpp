#include "text/trim.h"

#include <algorithm>
#include <array>

#include "text/utf8.h"

namespace {

// Every code point with the Unicode White_Space property, as ranges. The set has not changed since
// Unicode 6.3, so a table of its own keeps this small helper independent of the big Unicode library.
struct Range {
    char32_t first;
    char32_t last;
};

constexpr std::array<Range, 10> whiteSpace{{
    {0x09, 0x0D},
    {0x20, 0x20},
    {0x85, 0x85},
    {0xA0, 0xA0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x2028, 0x2029},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
}};

bool isWhiteSpace(const std::optional<DecodedCodePoint>& decoded) {
    return decoded && std::any_of(whiteSpace.begin(), whiteSpace.end(), [&decoded](const Range& range) {
               return decoded->codePoint >= range.first && decoded->codePoint <= range.last;
           });
}

}  // namespace

std::string trimWhiteSpace(std::string_view utf8) {
    std::size_t start = 0;
    for (auto decoded = decodeUtf8(utf8, start); isWhiteSpace(decoded); decoded = decodeUtf8(utf8, start))
        start += decoded->length;
    std::size_t end = utf8.size();
    for (auto decoded = decodeUtf8Before(utf8, start, end); isWhiteSpace(decoded);
         decoded = decodeUtf8Before(utf8, start, end))
        end -= decoded->length;
    return std::string(utf8.substr(start, end - start));
}
