#pragma once

#include <cstddef>
#include <string_view>

// The number of user-perceived characters (grapheme clusters) in UTF-8 text: "é" written as e and a
// combining accent is one, and so is a flag or a family emoji. Bytes that are not UTF-8 count one each.
std::size_t graphemeCount(std::string_view utf8);
