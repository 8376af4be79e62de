#include "text/character_count.h"

#include <algorithm>

#include "texts_library/texts_library.h"

std::size_t characterCount(std::string_view utf8) {
    const bool isAscii = std::all_of(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0x80) == 0; });
    if (!isAscii) return textsLibrary().graphemeCount(utf8);
    std::size_t count = utf8.size();
    for (std::size_t at = utf8.find("\r\n"); at != std::string_view::npos; at = utf8.find("\r\n", at + 2)) --count;
    return count;
}
