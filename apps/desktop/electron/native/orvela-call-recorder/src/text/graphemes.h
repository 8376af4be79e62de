#pragma once

#include <unicode/brkiter.h>

#include <cstddef>
#include <string_view>

// The number of user-perceived characters (grapheme clusters) in UTF-8 text: "é" written as e and a
// combining accent is one, and so is a flag or a family emoji. Bytes that are not UTF-8 count one each.
std::size_t graphemeCount(std::string_view utf8);

// This thread's iterator over user-perceived characters, made once per thread (making one costs far more
// than using it, and one cannot be shared between threads); null when ICU has no break rules. Whoever calls
// setText on it must keep that text alive while using it, and call nothing that uses it (graphemeCount)
// before it is done.
icu::BreakIterator* characterBreaks();
