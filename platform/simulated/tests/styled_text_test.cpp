// Styled text counts in UTF-16 code units, as the product's ranges do, while it holds UTF-8.

#include <gtest/gtest.h>

#include <platform/appkit_text.h>

#include <string>
#include <vector>

namespace {

using namespace platform::appkit;

const NSFont digits{"Digits", 13};

std::vector<std::string> runTexts(const NSAttributedString& text) {
    std::vector<std::string> texts;
    for (const auto& run : text.runs()) texts.push_back(run.text);
    return texts;
}

TEST(StyledText, LengthAndIndexesCountUtf16CodeUnits) {
    // "é" is one unit in two bytes, "🕐" two units in four bytes.
    NSAttributedString text("é🕐", {});
    text.append("1", {.font = digits});
    EXPECT_EQ(text.length(), 4U);
    EXPECT_EQ(text.string(), "é🕐1");
    EXPECT_FALSE(text.attributesAtIndex(2).font);
    EXPECT_EQ(text.attributesAtIndex(3).font, digits);
    EXPECT_FALSE(text.attributesAtIndex(4).font);
}

TEST(StyledText, ARangeCutsRunsWhereItStartsAndEndsAndKeepsTheirOtherAttributes) {
    NSAttributedString text("12:", {.other = {{"NSKern", "1.5"}}});
    text.append("30 h", {});
    text.addFont(digits, {.location = 1, .length = 4});
    EXPECT_EQ(runTexts(text), (std::vector<std::string>{"1", "2:", "30", " h"}));
    EXPECT_FALSE(text.runs()[0].attributes.font);
    EXPECT_EQ(text.runs()[1].attributes.font, digits);
    EXPECT_EQ(text.runs()[1].attributes.other.at("NSKern"), "1.5");
    EXPECT_EQ(text.runs()[2].attributes.font, digits);
    EXPECT_FALSE(text.runs()[3].attributes.font);
}

TEST(StyledText, ARangePastTheEndStopsAtTheEndAndOneBeyondItChangesNothing) {
    NSAttributedString text("12:30", {});
    text.addFont(digits, {.location = 3, .length = static_cast<std::size_t>(-1)});
    EXPECT_EQ(runTexts(text), (std::vector<std::string>{"12:", "30"}));
    EXPECT_EQ(text.attributesAtIndex(4).font, digits);
    text.addForegroundColor(NSColor::colorWithSRGBRed(1, 0, 0, 1), {.location = 5, .length = 2});
    EXPECT_EQ(runTexts(text), (std::vector<std::string>{"12:", "30"}));
}

TEST(StyledText, AnIndexBetweenTheHalvesOfASurrogatePairMovesPastThePair) {
    NSAttributedString text("a🕐b", {});
    text.addFont(digits, {.location = 2, .length = 2});
    EXPECT_EQ(runTexts(text), (std::vector<std::string>{"a🕐", "b"}));
    EXPECT_EQ(text.string(), "a🕐b");
}

TEST(StyledText, BytesOfNoCharacterCountOneUnitEachAndAreKept) {
    // A three-byte character cut after two bytes, between two digits.
    const std::string broken = std::string("1\xE2\x82") + "2";
    NSAttributedString text(broken, {});
    EXPECT_EQ(text.length(), 4U);
    text.addFont(digits, {.location = 2, .length = 1});
    EXPECT_EQ(text.string(), broken);
    EXPECT_EQ(runTexts(text), (std::vector<std::string>{"1\xE2", "\x82", "2"}));
}

}  // namespace
