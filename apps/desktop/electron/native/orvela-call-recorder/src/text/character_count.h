#pragma once

#include <cstddef>
#include <string_view>

// graphemeCount, without loading the Unicode library for ASCII text: there every byte is one user-perceived
// character, except that a carriage return followed by a line feed is one. Other text is counted by
// liborvela-recorder-texts.so.
std::size_t characterCount(std::string_view utf8);
