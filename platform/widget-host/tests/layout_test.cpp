// Layout of texts and stacks: line limits, the height a text is offered, layout priority, spacers and the
// first-baseline alignment.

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

}  // namespace
