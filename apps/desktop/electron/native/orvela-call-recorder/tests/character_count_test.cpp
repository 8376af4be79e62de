// The invocation guard counts ASCII secrets itself, so that it does not load the Unicode library; the count
// must be the one the Unicode rules give.

#include <gtest/gtest.h>

#include <string_view>

#include "text/character_count.h"
#include "text/graphemes.h"

namespace {

TEST(CharacterCount, AsciiIsCountedAsTheUnicodeRulesCountIt) {
    const std::string_view cases[] = {
        "",
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFG",
        "\r\n",
        "\r\r\n\n",
        "\n\r",
        "a\r\nb\r\n\r\nc",
        "\t\x01\x1f\x7f ~",
        "#*0",
    };
    for (const auto text : cases) EXPECT_EQ(characterCount(text), graphemeCount(text)) << text;
}

}  // namespace
