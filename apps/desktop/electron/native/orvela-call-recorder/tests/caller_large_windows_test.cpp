// The caller reader on ten call windows of 800 elements each, the most it walks, in a simulated Mac built
// here before anything reads it. Each text is kept once, the first time it shows, however its accents are
// written; the walk used to compare every new text with every kept one (tens of seconds for this screen).

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "caller/caller_reader.h"
#include "scratch_file.h"

namespace {

using nlohmann::json;

constexpr int windowsShown = 10;
constexpr int groupsPerWindow = 47;
constexpr int leavesPerGroup = 16;  // 1 window + 47 groups + 47 × 16 leaves = 800 elements, all visited

// A text as an element shows it, and what the reader should make of it: the same `identity` means
// canonically equivalent, so only the first of them is kept; `kept` is the text it keeps (trimmed).
struct Shown {
    std::string raw;
    std::string identity;
    std::string kept;
};

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Ways of writing the same text, each canonically equivalent to the others (the same in NFC).
std::string written(int way, const std::string& number) {
    switch (way % 5) {
        case 0:
            return "Jos\u00e9 Mar\u00eda " + number;  // precomposed
        case 1:
            return "Jose\u0301 Mari\u0301a " + number;  // decomposed
        case 2:
            return "Jos\u00e9 Mari\u0301a " + number;  // mixed
        case 3:
            return "Jos\u00e9 Mar\u00eda " + number;  // precomposed again, byte for byte the same
        default:
            return "Jose\u0301 Mar\u00eda " + number;  // mixed the other way
    }
}

// The text of the leaf `leaf` of window `window`. Most are new; some repeat a text of the window before or
// of the same window in another spelling, and some are only alike (compatibility, other accents, other
// mark order that is still canonical) and so are kept apart.
Shown leafText(int window, int leaf) {
    const std::string padding = leaf % 3 == 0 ? "  \t" : (leaf % 3 == 1 ? "\u00a0" : "");
    const auto padded = [&padding](const std::string& text) { return padding + text + padding; };
    const int own = window * 1000 + leaf;
    // A long tail so that every comparison costs what a real window's long texts cost.
    const std::string tail = " \u2014 " + repeated("nota de la llamada, ", 5) + "fin";
    if (leaf % 7 == 0 && window > 0) {  // the same leaf of the window before, spelt another way
        const int earlier = (window - 1) * 1000 + leaf;
        const auto core = written(window + leaf, std::to_string(earlier)) + tail;
        return {padded(core), "jose " + std::to_string(earlier), core};
    }
    if (leaf % 11 == 5 && leaf > 11) {  // an earlier leaf of this window, spelt another way
        const int earlier = window * 1000 + leaf - 11;
        const auto core = written(window + leaf + 1, std::to_string(earlier)) + tail;
        return {padded(core), "jose " + std::to_string(earlier), core};
    }
    switch (leaf % 13) {
        case 3: {  // U+FB01 and "fi" are only compatibility equivalent: two texts
            const auto core = "O\ufb01cina " + std::to_string(own);
            return {padded(core), "ligature " + std::to_string(own), core};
        }
        case 4: {
            const auto core = "Oficina " + std::to_string(own - 1);
            return {padded(core), "oficina " + std::to_string(own - 1), core};
        }
        case 6: {  // a dot below and a dot above, in either order, are the same text: the first window's stays
            const auto core = (window % 2 == 0 ? "a\u0323\u0307 " : "a\u0307\u0323 ") + std::to_string(leaf);
            return {padded(core), "dots " + std::to_string(leaf), core};
        }
        case 7: {  // Hangul: the syllable and its letters are the same text
            const auto core = (window % 2 == 0 ? "\u1100\u1161 " : "\uac00 ") + std::to_string(leaf);
            return {padded(core), "hangul " + std::to_string(leaf), core};
        }
        case 8: {  // è is not é
            const auto core = "Jos\u00e8 " + std::to_string(own);
            return {padded(core), "grave " + std::to_string(own), core};
        }
        case 9: {  // 150 characters of 3 bytes each: over 200 bytes, within 200 characters, kept
            const auto core = repeated("e\u0301", 150) + " " + std::to_string(own);
            return {padded(core), "accents " + std::to_string(own), core};
        }
        case 10: {  // 201 characters and more are never kept
            return {repeated("e\u0301", 201) + std::to_string(own), "", ""};
        }
        default: {
            const auto core = written(leaf, std::to_string(own)) + tail;
            return {padded(core), "jose " + std::to_string(own), core};
        }
    }
}

struct Screen {
    json world;
    std::vector<std::string> expected;  // the texts the walk keeps, in its order
};

// Ten windows: the phone application's first instance shows 0 to 3, its second 4 and 5, FaceTime 6 to 9.
// The phone application is walked first, though FaceTime is listed first.
Screen largeScreen() {
    Screen screen;
    std::set<std::string> identities;
    std::vector<json> windows;
    for (int window = 0; window < windowsShown; ++window) {
        const auto name = "Ventana " + std::to_string(window);
        const Shown title{name, "window " + std::to_string(window), name};
        std::vector<Shown> shown{title};
        json groups = json::array();
        for (int group = 0; group < groupsPerWindow; ++group) {
            const auto number = std::to_string(window * 100 + group);
            // Every tenth group is described by the window's title again.
            const Shown description =
                group % 10 == 9 ? title : Shown{"Grupo " + number, "group " + number, "Grupo " + number};
            shown.push_back(description);
            json leaves = json::array();
            for (int leaf = 0; leaf < leavesPerGroup; ++leaf) {
                auto text = leafText(window, group * leavesPerGroup + leaf);
                leaves.push_back({{"AXValue", text.raw}});
                shown.push_back(std::move(text));
            }
            groups.push_back({{"AXDescription", description.raw}, {"AXChildren", std::move(leaves)}});
        }
        windows.push_back({{"AXTitle", title.raw}, {"AXChildren", std::move(groups)}});
        for (const auto& text : shown) {
            if (!text.kept.empty() && identities.insert(text.identity).second) screen.expected.push_back(text.kept);
        }
    }
    const auto some = [&windows](int from, int to) {
        return json(std::vector<json>(windows.begin() + from, windows.begin() + to));
    };
    screen.world = {
        {"accessibility",
         {{"trusted", true},
          {"applications",
           json::array({{{"bundleId", "com.apple.FaceTime"}, {"pid", 901}, {"windows", some(6, 10)}},
                        {{"bundleId", "com.apple.mobilephone"}, {"pid", 902}, {"windows", some(0, 4)}},
                        {{"bundleId", "com.apple.mobilephone"}, {"pid", 903}, {"windows", some(4, 6)}}})}}}};
    return screen;
}

const Screen& screen() {
    static const Screen made = largeScreen();
    return made;
}

const ScratchFile& world() {
    static const ScratchFile file(screen().world.dump());
    return file;
}

// Before the first read, which loads the world for the whole process.
const bool worldChosen =
    setenv("ORVELA_SIMULATED_MAC", world().path().c_str(), 1) == 0;  // NOLINT(concurrency-mt-unsafe)

TEST(CallerLargeWindows, EachTextIsKeptOnceInTheOrderTheWalkFindsIt) {
    ASSERT_TRUE(worldChosen);
    const auto& expected = screen().expected;
    // The screen is what it is meant to be: thousands of texts, hundreds of them repeated in other spellings.
    ASSERT_GT(expected.size(), 6000u);
    ASSERT_LT(expected.size(), 7500u);

    const auto texts = CallerReader::gather();
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(texts[i], expected[i]) << "text " << i;

    const auto result = CallerReader::read();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->texts, std::vector<std::string>(expected.begin(), expected.begin() + 40));
    EXPECT_FALSE(result->inCallUi);
}

}  // namespace
