#include <gtest/gtest.h>

#include "text/graphemes.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace {

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(Text, GraphemesCountUserPerceivedCharacters) {
    EXPECT_EQ(graphemeCount(""), 0u);
    EXPECT_EQ(graphemeCount("abc"), 3u);
    EXPECT_EQ(graphemeCount(repeated("é", 32)), 32u);
    EXPECT_EQ(graphemeCount(repeated("e\xcc\x81", 31)), 31u);          // e + combining acute
    EXPECT_EQ(graphemeCount("\xf0\x9f\x87\xaa\xf0\x9f\x87\xb8"), 1u);  // a flag
    EXPECT_EQ(graphemeCount("\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"), 1u);  // a skin-toned emoji
    EXPECT_EQ(graphemeCount("\r\n"), 1u);
}

TEST(Text, TrimRemovesUnicodeWhiteSpaceAtBothEnds) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"  stop  ", "stop"},
        {"\tstop\r", "stop"},
        {"\xc2\xa0stop\xe3\x80\x80", "stop"},  // no-break space, ideographic space
        {"stop now", "stop now"},
        {"   ", ""},
        {"", ""},
        {"\xe2\x80\xa8"
         "final\xe2\x80\xa9",
         "final"},                 // line and paragraph separators
        {"stop\xff", "stop\xff"},  // broken UTF-8 is left alone
    };
    for (const auto& c : cases) EXPECT_EQ(trimWhiteSpace(c.text), c.trimmed) << c.text;
}

TEST(Text, Utf8Validity) {
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("/Applications/Grabación.app"));
    EXPECT_TRUE(isValidUtf8("\xf0\x9f\x87\xaa"));
    EXPECT_FALSE(isValidUtf8("a\xff"));
    EXPECT_FALSE(isValidUtf8("\xc0\xaf"));          // overlong "/"
    EXPECT_FALSE(isValidUtf8("\xed\xa0\x80"));      // a surrogate
    EXPECT_FALSE(isValidUtf8("\xf4\x90\x80\x80"));  // past U+10FFFF
    EXPECT_FALSE(isValidUtf8("\xe2\x82"));          // cut short
}

}  // namespace
