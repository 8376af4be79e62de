// The JSON view tree: each kind of node and each modifier, as the fragment it must show up as.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "json/view_tree_json.h"

namespace {

using namespace platform::views;
namespace appkit = platform::appkit;
using nlohmann::json;

// Whether every key of `expected` is in `actual` with a matching value; arrays match element by element.
bool contains(const json& actual, const json& expected) {
    if (expected.is_object()) {
        if (!actual.is_object()) return false;
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key) || !contains(actual.at(key), value)) return false;
        }
        return true;
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!contains(actual.at(i), expected.at(i))) return false;
        }
        return true;
    }
    return actual == expected;
}

appkit::NSColor accent() {
    return appkit::NSColor::colorWithName("acento", [](const appkit::NSAppearance& appearance) {
        const bool dark = appearance.bestMatchFromAppearancesWithNames(
                              {appkit::NSAppearanceNameAqua, appkit::NSAppearanceNameDarkAqua}) ==
                          std::string(appkit::NSAppearanceNameDarkAqua);
        return dark ? appkit::NSColor::colorWithSRGBRed(0.1, 0.55, 1.0, 1)
                    : appkit::NSColor::colorWithSRGBRed(0, 0.4, 0.8, 1);
    });
}

URL url(const char* text) {
    return *URL::fromString(text);
}

TEST(ViewTreeJson, WritesEachNodeAndModifierAsItsFragment) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        View view;
        json expected;
    };
    const Case cases[] = {
        {"vertical stack",
         VStack(HorizontalAlignment::leading, 6, {}),
         {{"type", "VStack"}, {"alignment", "leading"}, {"spacing", 6}, {"children", json::array()}}},
        {"standard spacing", VStack(HorizontalAlignment::center, std::nullopt, {}), {{"spacing", nullptr}}},
        {"horizontal stack on the baseline",
         HStack(VerticalAlignment::firstTextBaseline, 8, {}),
         {{"type", "HStack"}, {"alignment", "firstTextBaseline"}, {"spacing", 8}}},
        {"plain text", Text("Sin datos todavía."), {{"type", "Text"}, {"text", "Sin datos todavía."}}},
        {"text of coloured runs",
         Text({{"Revisión empieza en ", std::nullopt}, {"3 minutos", accent()}, {".", std::nullopt}}),
         {{"text", "Revisión empieza en 3 minutos."},
          {"runs",
           {{{"text", "Revisión empieza en "}},
            {{"text", "3 minutos"},
             {"foreground",
              {{"name", "acento"},
               {"light", {{"red", 0}, {"green", 0.4}, {"blue", 0.8}, {"alpha", 1}}},
               {"dark", {{"red", 0.1}, {"green", 0.55}, {"blue", 1}, {"alpha", 1}}}}}},
            {{"text", "."}}}}}},
        {"spacer", Spacer(6), {{"type", "Spacer"}, {"minLength", 6}}},
        {"link around its label",
         Link(url("orvela://tasks/42"), Text("Llamar a Ana")),
         {{"type", "Link"},
          {"url", "orvela://tasks/42"},
          {"children", {{{"type", "Text"}, {"text", "Llamar a Ana"}}}}}},
        {"alternatives in order",
         ViewThatFits(Axes::vertical, {Text("Revisión semanal empieza"), Text("Revisión… empieza")}),
         {{"type", "ViewThatFits"},
          {"axes", "vertical"},
          {"children",
           {{{"type", "Text"}, {"text", "Revisión semanal empieza"}},
            {{"type", "Text"}, {"text", "Revisión… empieza"}}}}}},
        {"font",
         Text("a").font(Font::system(13, FontWeight::medium)),
         {{"font", {{"size", 13}, {"weight", "medium"}}}}},
        {"fractional font size",
         Text("a").font(Font::system(12.5)),
         {{"font", {{"size", 12.5}, {"weight", "regular"}}}}},
        {"monospaced digits", Text("10:30").monospacedDigit(), {{"monospacedDigit", true}}},
        {"label level", Text("a").foregroundStyle(HierarchicalLevel::secondary), {{"foreground", "secondary"}}},
        {"fixed colour",
         Text("a").foregroundStyle(appkit::NSColor::colorWithSRGBRed(1, 0, 0, 0.5)),
         {{"foreground",
           {{"light", {{"red", 1}, {"green", 0}, {"blue", 0}, {"alpha", 0.5}}},
            {"dark", {{"red", 1}, {"green", 0}, {"blue", 0}, {"alpha", 0.5}}}}}}},
        {"line limit", Text("a").lineLimit(2), {{"lineLimit", 2}}},
        {"no line limit", Text("a").lineLimit(std::nullopt), {{"lineLimit", nullptr}}},
        {"fixed vertically",
         Text("a").fixedSize(false, true),
         {{"fixedSize", {{"horizontal", false}, {"vertical", true}}}}},
        {"layout priority", Text("09:30").layoutPriority(1), {{"layoutPriority", 1}}},
        {"frame that fills",
         VStack(HorizontalAlignment::leading, 3, {}).frame({infinity, infinity, Alignment::topLeading}),
         {{"frame", {{"maxWidth", "infinity"}, {"maxHeight", "infinity"}, {"alignment", "topLeading"}}}}},
        {"container background",
         VStack(HorizontalAlignment::leading, 3, {})
             .containerBackground({HierarchicalLevel::tertiary}, ContainerBackgroundPlacement::widget),
         {{"containerBackground", {{"style", "fill"}, {"level", "tertiary"}, {"placement", "widget"}}}}},
        {"widget URL",
         VStack(HorizontalAlignment::leading, 6, {}).widgetURL(url("orvela://dashboard")),
         {{"widgetURL", "orvela://dashboard"}}},
        {"bytes that are not UTF-8",
         Text(std::string("a\xff"
                          "b")),
         {{"text",
           "a\xef\xbf\xbd"
           "b"}}},
    };
    for (const auto& [what, view, expected] : cases) {
        const json written = widget_host::viewTreeJson(view);
        EXPECT_TRUE(contains(written, expected))
            << what << "\n  written:  " << written.dump() << "\n  expected: " << expected.dump();
    }
}

TEST(ViewTreeJson, LeavesOutWhatIsNotSet) {
    const json written = widget_host::viewTreeJson(Text("Todo hecho."));
    EXPECT_EQ(written, (json{{"type", "Text"}, {"text", "Todo hecho."}}));
}

TEST(ViewTreeJson, NestsChildrenInOrder) {
    const View row = HStack(VerticalAlignment::firstTextBaseline, 8,
                            {VStack(HorizontalAlignment::leading, 1, {Text("Llamar a Ana"), Text("Cliente")}),
                             Spacer(6), Text("09:30").layoutPriority(1)});
    const json written = widget_host::viewTreeJson(row);
    EXPECT_TRUE(
        contains(written, {{"children",
                            {{{"type", "VStack"}, {"children", {{{"text", "Llamar a Ana"}}, {{"text", "Cliente"}}}}},
                             {{"type", "Spacer"}},
                             {{"type", "Text"}, {"text", "09:30"}}}}}))
        << written.dump();
}

TEST(ViewTreeJson, CutsADeepTreeAndStillWritesIt) {
    View deep = Text("fondo");
    for (int level = 0; level < 10'000; ++level) deep = VStack(HorizontalAlignment::leading, 0, {deep});
    const json written = widget_host::viewTreeJson(deep);
    const json* node = &written;
    for (int level = 0; level < widget_host::maximumJsonDepth; ++level) node = &node->at("children").at(0);
    EXPECT_EQ(node->value("truncated", false), true);
    EXPECT_FALSE(node->contains("children"));
    EXPECT_FALSE(written.dump().empty());
}

}  // namespace
