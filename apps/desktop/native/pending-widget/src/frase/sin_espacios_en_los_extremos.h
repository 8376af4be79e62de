#pragma once

#include <string_view>

// The UTF-8 text without the white space and line breaks at either end: the characters with the Unicode
// White_Space property (tab to carriage return, space, U+0085, no-break and the other typographic spaces,
// the line and paragraph separators, the ideographic space). Characters that only look empty, such as the
// zero-width space, stay, and so does anything from the first byte that is not well-formed UTF-8.
std::string_view sinEspaciosEnLosExtremos(std::string_view texto);
