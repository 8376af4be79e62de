// The caller reader's walk over the call windows of a simulated Mac built here, before anything reads it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "caller/caller_reader.h"
#include "scratch_file.h"

namespace {

using nlohmann::json;

json text(const char* value) {
    return {{"AXValue", value}};
}

// A chain of elements, the text at the bottom `depth` levels below the window.
json nested(int depth, const char* value) {
    json element = text(value);
    for (int level = depth; level > 1; --level) element = {{"AXChildren", json::array({element})}};
    return element;
}

json windowWith(json children, const char* title = "0:42") {
    return {{"AXTitle", title}, {"AXChildren", std::move(children)}};
}

// One reading of the whole screen shows every rule of the walk in the order of its texts.
json screen() {
    json budgetWindow = windowWith(json::array(), "presupuesto");
    for (int i = 0; i < 798; ++i) budgetWindow["AXChildren"].push_back(json::object());
    budgetWindow["AXChildren"].push_back(text("visitado 800"));
    budgetWindow["AXChildren"].push_back(text("no visitado 801"));
    const json phoneWindows = json::array({
        windowWith(json::array({nested(13, "profundidad 13"), nested(14, "profundidad 14")})),
        budgetWindow,
        windowWith(json::array({text("siguiente ventana")}), "ventana 3"),
    });
    const json faceTimeWindows = json::array({windowWith(json::array({
        {{"AXValue", "  repetido  "}, {"AXTitle", 42}, {"AXDescription", "descripción"}},
        {{"AXValue", "no se lee"}, {"AXTitle", "título"}, {"errors", json::array({"AXValue"})}},
        text("visitado 800"),
        text(std::string(201, 'x').c_str()),
        text(std::string(200, 'y').c_str()),
        {{"AXValue", "hijos raros"}, {"AXChildren", json::array({1, 2})}},
    }))});
    return {{"accessibility",
             {{"trusted", true},
              {"applications",
               json::array({{{"bundleId", "com.apple.FaceTime"}, {"pid", 901}, {"windows", faceTimeWindows}},
                            {{"bundleId", "com.example.other"}, {"pid", 902}, {"windows", json::array({text("otra")})}},
                            {{"bundleId", "com.apple.mobilephone"}, {"pid", 903}, {"windows", phoneWindows}},
                            {{"bundleId", "com.apple.mobilephone"}, {"pid", 904}, {"windows", "no es una lista"}},
                            {{"bundleId", "com.apple.mobilephone"},
                             {"pid", 905},
                             {"windows",
                              json::array({windowWith(json::array({text("  repetido")}), "segunda instancia")})}}})}}}};
}

const ScratchFile& world() {
    static const ScratchFile file(screen().dump());
    return file;
}

// Before the first read, which loads the world for the whole process.
const bool worldChosen =
    setenv("ORVELA_SIMULATED_MAC", world().path().c_str(), 1) == 0;  // NOLINT(concurrency-mt-unsafe)

TEST(CallerGather, WalksTheCallWindowsDepthFirstWithinItsLimits) {
    ASSERT_TRUE(worldChosen);
    const auto result = CallerReader::read();
    ASSERT_TRUE(result);
    const std::vector<std::string> expected = {
        // The phone application first, its instances in order; each window from depth 0.
        "0:42", "profundidad 13", "presupuesto", "visitado 800", "ventana 3", "siguiente ventana",
        // The second instance's text equals one already kept once trimmed.
        "segunda instancia", "repetido",
        // Then FaceTime: texts only, trimmed, each once, at most 200 characters, unreadable ones skipped.
        "descripción", "título", std::string(200, 'y'), "hijos raros"};
    EXPECT_EQ(result->texts, expected);
    EXPECT_EQ(result->name, "profundidad 13");
}

}  // namespace
