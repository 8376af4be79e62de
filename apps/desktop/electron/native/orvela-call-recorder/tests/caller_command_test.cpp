// "caller" through the desktop-app stand-in.

#include <gtest/gtest.h>

#include "event_lines.h"
#include "program_run.h"
#include "scratch_file.h"

namespace {

using nlohmann::json;

json callerEvent(const json& world, std::vector<std::string> options = {}) {
    const ScratchFile file(world.dump());
    options.insert(options.begin(), "caller");
    const auto result = runProgram(
        {.path = LAUNCHER_PATH, .arguments = options, .environment = {{"ORVELA_SIMULATED_MAC", file.path().string()}}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    EXPECT_EQ(events.size(), 1u);
    auto event = events.empty() ? json::object() : events[0];
    event.erase("ts");
    return event;
}

TEST(CallerCommand, ReportsTheCallWindowsOrThatItMayNotReadThem) {
    const json call = {
        {"trusted", true},
        {"applications",
         json::array({{{"bundleId", "com.apple.FaceTime"},
                       {"pid", 812},
                       {"windows", json::array({{{"AXTitle", "FaceTime"},
                                                 {"AXChildren", json::array({{{"AXValue", "+34 600 111 222"}},
                                                                             {{"AXValue", "0:42"}}})}}})}}})}};
    EXPECT_EQ(callerEvent({{"accessibility", call}}), (json{{"event", "caller"},
                                                            {"phone", "+34 600 111 222"},
                                                            {"name", nullptr},
                                                            {"inCallUi", true},
                                                            {"lastCall", nullptr}}));
    auto untrusted = call;
    untrusted["trusted"] = false;
    EXPECT_EQ(callerEvent({{"accessibility", untrusted}}), (json{{"event", "caller"},
                                                                 {"phone", nullptr},
                                                                 {"name", nullptr},
                                                                 {"texts", json::array()},
                                                                 {"accessibility", false}}));
}

TEST(CallerCommand, DebugTextsOnlyInADebugBuild) {
    const json call = {{"trusted", true},
                       {"applications", json::array({{{"bundleId", "com.apple.mobilephone"},
                                                      {"pid", 700},
                                                      {"windows", json::array({{{"AXTitle", "Teléfono"}}})}}})}};
    const auto event = callerEvent({{"accessibility", call}}, {"--debug-texts"});
    EXPECT_EQ(event.contains("texts"), ORVELA_IS_DEBUG != 0);
    if (event.contains("texts")) {
        EXPECT_EQ(event["texts"], json::array({"Teléfono"}));
    }
}

}  // namespace
