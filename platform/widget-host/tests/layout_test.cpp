// Layout of texts and stacks: line limits, the height a text is offered, layout priority, spacers, the
// first-baseline alignment and the choice among alternatives.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "drawing/layout_tree.h"
#include "drawing/stack_node.h"

namespace {

using namespace platform::views;
namespace appkit = platform::appkit;
using widget_host::LayoutNode;
using widget_host::Proposal;

const std::string longText =
    "Revisar el contrato de la reforma de la cocina antes de la llamada con el cliente y enviar las notas";

class Layout : public ::testing::Test {
protected:
    std::unique_ptr<LayoutNode> build(const View& view) {
        return widget_host::buildLayoutTree(view, budget_, typesetter_, palette_);
    }

    widget_host::Size size(const View& view, Proposal proposal) { return build(view)->sizeThatFits(proposal); }

    widget_host::StackNode::Arrangement arrange(const View& stack, Proposal proposal) {
        root_ = build(stack);
        return dynamic_cast<widget_host::StackNode&>(*root_).arrange(proposal);
    }

    double lineHeight() { return size(Text("Ag"), {}).height; }

private:
    widget_host::LayoutBudget budget_{10'000};
    widget_host::Typesetter typesetter_;
    widget_host::Palette palette_{*appkit::NSAppearance::appearanceNamed(appkit::NSAppearanceNameAqua)};
    std::unique_ptr<LayoutNode> root_;
};

TEST_F(Layout, TextKeepsToItsLineLimitAndTheWidthOffered) {
    const double line = lineHeight();
    for (const int lines : {1, 2, 3}) {
        const auto limited = size(Text(longText).lineLimit(lines), {150, std::nullopt});
        EXPECT_NEAR(limited.height, lines * line, 0.5) << lines;
        EXPECT_LE(limited.width, 150) << lines;
    }
    EXPECT_GT(size(Text(longText), {150, std::nullopt}).height, 4 * line);
}

TEST_F(Layout, TextGivesUpLinesBeyondTheHeightOfferedUnlessFixedVertically) {
    const double line = lineHeight();
    EXPECT_NEAR(size(Text(longText), {150, 1.5 * line}).height, line, 0.5);
    EXPECT_GT(size(Text(longText).fixedSize(false, true), {150, 1.5 * line}).height, 4 * line);
}

TEST_F(Layout, HigherPriorityKeepsItsWidthAndTheOthersAreTruncatedFirst) {
    const std::string label = "mañana a las 10:30 en la sala grande";
    const double ideal = size(Text(label), {}).width;
    const auto row = [&](double priority) {
        return HStack(VerticalAlignment::firstTextBaseline, 8,
                      {Text(longText).lineLimit(1), Spacer(6), Text(label).lineLimit(1).layoutPriority(priority)});
    };
    const auto withPriority = arrange(row(1), {300, std::nullopt});
    EXPECT_NEAR(withPriority.frames[2].size.width, ideal, 0.01);
    EXPECT_NEAR(withPriority.size.width, 300, 0.01);
    EXPECT_LT(arrange(row(0), {300, std::nullopt}).frames[2].size.width, ideal - 1);
}

TEST_F(Layout, FlexibleSpacePushesWhatFollowsToTheBottom) {
    const auto stack = VStack(HorizontalAlignment::leading, 10, {Text("Titular"), Spacer(0), Text("Y 4 cosas más")});
    const auto arrangement = arrange(stack, {200, 138});
    const auto& last = arrangement.frames[2];
    EXPECT_NEAR(last.origin.y + last.size.height, 138, 0.01);
    EXPECT_NEAR(arrangement.frames[1].size.height, 138 - 20 - arrangement.frames[0].size.height - last.size.height,
                0.01);
}

TEST_F(Layout, FirstTextBaselinesLineUpAcrossFontSizes) {
    const View large = Text("Llamar").font(Font::system(15, FontWeight::medium));
    const View small = Text("10:30").font(Font::system(11));
    const auto arrangement = arrange(HStack(VerticalAlignment::firstTextBaseline, 8, {large, small}), {});
    const double largeBaseline = *build(large)->firstBaseline({});
    const double smallBaseline = *build(small)->firstBaseline({});
    EXPECT_NEAR(arrangement.frames[0].origin.y + largeBaseline, arrangement.frames[1].origin.y + smallBaseline, 0.01);
    EXPECT_GT(arrangement.frames[1].origin.y, 1);
}

// Each alternative is told apart by its height when offered the width alone.
TEST_F(Layout, ChoiceShowsTheFirstAlternativeThatFitsVerticallyOrElseTheLast) {
    const double line = lineHeight();
    const View three = VStack(HorizontalAlignment::leading, 0, {Text("uno"), Text("dos"), Text("tres")});
    const View two = VStack(HorizontalAlignment::leading, 0, {Text("uno"), Text("dos")});
    const View one = Text("uno");
    const View choice = ViewThatFits(Axes::vertical, {three, two, one});
    const struct {
        double height;
        double lines;  // of the alternative shown
    } cases[] = {{10 * line, 3}, {3 * line, 3}, {2.5 * line, 2}, {1.2 * line, 1}, {0.5 * line, 1}};
    for (const auto& c : cases) {
        EXPECT_NEAR(size(choice, {200, c.height}).height, c.lines * line, 0.5) << c.height / line << " lines offered";
    }
    EXPECT_NEAR(size(ViewThatFits(Axes::vertical, {three, two}), {200, 0.5 * line}).height, 2 * line, 0.5)
        << "none fits: the last";
    EXPECT_EQ(size(ViewThatFits(Axes::vertical, {}), {200, 100}).height, 0);
}

TEST_F(Layout, ChoiceMeasuredHorizontallyTakesTheFirstTextShownWholeWithinItsLineLimit) {
    const double line = lineHeight();
    const std::string shorter = "Revisar el contrato";
    const double shorterWidth = size(Text(shorter), {}).width;
    const double longWidth = size(Text(longText), {}).width;
    const auto choice = [&](int lines) {
        return ViewThatFits(Axes::horizontal, {Text(longText).lineLimit(lines), Text(shorter).lineLimit(lines)});
    };
    // One line: as wide as the whole text on one line, or the shorter one.
    EXPECT_NEAR(size(choice(1), {longWidth + 1, std::nullopt}).width, longWidth, 0.5);
    EXPECT_NEAR(size(choice(1), {longWidth - 1, std::nullopt}).width, shorterWidth, 0.5);
    // Two lines at a width that needs three for the long text: the shorter one, although the long one cut to
    // two lines would be as high.
    const double width = longWidth / 2.5;
    ASSERT_GT(size(Text(longText), {width, std::nullopt}).height, 2.5 * line);
    EXPECT_NEAR(size(choice(2), {width, std::nullopt}).width, std::min(shorterWidth, width), 0.5);
    EXPECT_NEAR(size(choice(4), {width, std::nullopt}).height, size(Text(longText), {width, std::nullopt}).height, 0.5)
        << "four lines leave the long text whole";
}

}  // namespace
