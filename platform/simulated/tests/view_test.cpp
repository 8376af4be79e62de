// Views as values: modifiers make new views and leave the old ones as they were, and a tree of any depth can
// be dropped.

#include <gtest/gtest.h>

#include <platform/views.h>

#include <variant>

namespace {

using namespace platform::views;

TEST(View, ModifiersLeaveTheViewTheyWereAppliedToUnchanged) {
    const View plain = Text("Y 4 cosas más");
    const View styled = plain.font(Font::system(11)).foregroundStyle(HierarchicalLevel::secondary).lineLimit(1);

    EXPECT_FALSE(plain.modifiers().font);
    EXPECT_FALSE(plain.modifiers().lineLimit);
    ASSERT_TRUE(styled.modifiers().font);
    EXPECT_EQ(*styled.modifiers().font, Font::system(11));
    EXPECT_EQ(styled.modifiers().lineLimit->lines, 1);
    EXPECT_EQ(&plain.content(), &styled.content());
    EXPECT_EQ(styled.lineLimit(std::nullopt).modifiers().lineLimit->lines, std::nullopt);
}

TEST(View, TextOfRunsJoinsTheirStrings) {
    const View text =
        Text({{"Empieza en ", std::nullopt}, {"3 minutos", HierarchicalLevel::secondary}, {".", std::nullopt}});
    EXPECT_EQ(std::get<TextNode>(text.content()).string(), "Empieza en 3 minutos.");
}

TEST(View, ADeepTreeIsDroppedWithoutExhaustingTheStack) {
    View deep = Text("fondo");
    for (int level = 0; level < 100'000; ++level) deep = VStack(HorizontalAlignment::leading, 0, {deep});
    const View shared = deep;
    deep = Text("otra");
    EXPECT_TRUE(std::holds_alternative<VStackNode>(shared.content()));
}

}  // namespace
