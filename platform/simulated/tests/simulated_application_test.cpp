// The simulated application as the product sees it while a test sets it up through the control: the key
// window, and windows that close while the product still holds them.

#include <gtest/gtest.h>

#include <platform/appkit_windows.h>

#include <nlohmann/json.hpp>

#include <string>

#include "control/desktop_control.h"

namespace {

using namespace platform::appkit;
using platform::simulated::control::run;

class SimulatedApplication : public testing::Test {
protected:
    void SetUp() override { run("reset", "null"); }
    void TearDown() override { run("reset", "null"); }

    static int open(const std::string& className) {
        return nlohmann::json::parse(run("openWindow", R"({"className": ")" + className + R"("})"))["window"];
    }
};

TEST_F(SimulatedApplication, TheKeyWindowIsReportedOnlyWhileTheApplicationIsActive) {
    open("NSWindow");
    const int panel = open("NSPanel");
    run("keyWindow", R"({"window": )" + std::to_string(panel) + "}");
    EXPECT_EQ(applicationKeyWindow(), nullptr);
    run("application", R"({"active": true})");
    ASSERT_NE(applicationKeyWindow(), nullptr);
    EXPECT_EQ(applicationKeyWindow(), applicationWindows().at(1));
    run("keyWindow", R"({"window": null})");
    EXPECT_EQ(applicationKeyWindow(), nullptr);
}

TEST_F(SimulatedApplication, AClosedWindowLeavesTheListStopsBeingKeyAndStaysSafeToUse) {
    run("application", R"({"active": true})");
    const int first = open("NSWindow");
    open("NSPanel");
    run("keyWindow", R"({"window": )" + std::to_string(first) + "}");
    NSWindow* held = applicationKeyWindow();
    ASSERT_NE(held, nullptr);

    run("closeWindow", R"({"window": )" + std::to_string(first) + "}");
    EXPECT_EQ(applicationKeyWindow(), nullptr);
    ASSERT_EQ(applicationWindows().size(), 1U);
    EXPECT_NE(applicationWindows().front(), held);
    EXPECT_THROW(run("keyWindow", R"({"window": )" + std::to_string(first) + "}"), std::invalid_argument);

    // The product may still hold the closed window: using it changes only that window.
    NSView* content = windowContentView(*held);
    ASSERT_NE(content, nullptr);
    setViewWantsLayer(*content, true);
    setWindowOpaque(*held, false);
    const auto state = nlohmann::json::parse(run("window", R"({"window": )" + std::to_string(first) + "}"));
    EXPECT_EQ(state["opaque"], false);
    EXPECT_EQ(state["contentView"]["wantsLayer"], true);
}

}  // namespace
