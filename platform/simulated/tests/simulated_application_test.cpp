// The simulated application as the product sees it while a test sets it up through the control: the key
// window, windows that close while the product still holds them, and the application kept unchanged for a
// thread in an autorelease pool.

#include <gtest/gtest.h>

#include <platform/appkit_windows.h>
#include <platform/foundation.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <string>

#include "control/desktop_control.h"

namespace {

using namespace platform::appkit;
using platform::foundation::AutoreleasePool;
using platform::simulated::control::run;
using namespace std::chrono_literals;

class SimulatedApplication : public testing::Test {
protected:
    void SetUp() override { run("reset", "null"); }
    void TearDown() override { run("reset", "null"); }

    static int open(const std::string& className) {
        return nlohmann::json::parse(run("openWindow", R"({"className": ")" + className + R"("})"))["window"];
    }

    // Opens a panel from another thread, as the control may while the product works on the application.
    static std::future<int> openFromAnotherThread() {
        return std::async(std::launch::async, [] { return open("NSPanel"); });
    }
};

// Long enough for another thread to open a window, were nothing holding it back; a machine too slow for
// that lets a fault pass unseen, never fails a sound stand-in.
constexpr auto kTimeToOpen = 200ms;
// Only a stand-in that never lets the other thread in waits this long.
constexpr auto kNoLongerThan = 60s;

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

TEST_F(SimulatedApplication, AThreadInAPoolFindsTheApplicationUnchangedUntilThePoolThatFirstUsedItEnds) {
    open("NSWindow");
    std::future<int> opened;
    {
        const AutoreleasePool call;
        ASSERT_EQ(applicationWindows().size(), 1U);
        {
            // Nested pools: the one that first used the application keeps it, not an inner one.
            const AutoreleasePool inner;
            EXPECT_EQ(applicationWindows().size(), 1U);
        }
        opened = openFromAnotherThread();
        EXPECT_EQ(opened.wait_for(kTimeToOpen), std::future_status::timeout);
        EXPECT_EQ(applicationWindows().size(), 1U);
    }
    opened.get();
    EXPECT_EQ(applicationWindows().size(), 2U);
}

TEST_F(SimulatedApplication, APoolKeepsNothingBeforeItsThreadUsesTheApplicationNorAfterTheInnerPoolThatDidEnds) {
    const AutoreleasePool call;
    EXPECT_EQ(openFromAnotherThread().wait_for(kNoLongerThan), std::future_status::ready);
    {
        const AutoreleasePool inner;
        EXPECT_EQ(applicationWindows().size(), 1U);
    }
    EXPECT_EQ(openFromAnotherThread().wait_for(kNoLongerThan), std::future_status::ready);
    EXPECT_EQ(applicationWindows().size(), 2U);
}

}  // namespace
