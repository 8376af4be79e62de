// The simulated desktop's other applications, window list and activation, as the control sets them up.

#include <gtest/gtest.h>
#include <platform/appkit.h>
#include <platform/coregraphics.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>

#include "control/desktop_control.h"

namespace {

using nlohmann::json;
namespace appkit = platform::appkit;
namespace coregraphics = platform::coregraphics;

json run(std::string_view command, const json& arguments = nullptr) {
    return json::parse(platform::simulated::control::run(command, arguments.dump()));
}

class Activation : public ::testing::Test {
protected:
    void SetUp() override { run("reset"); }
};

// The owners of the windows a list gives, front to back.
std::vector<double> owners(std::uint32_t options) {
    const auto windows = coregraphics::CGWindowListCopyWindowInfo(options, coregraphics::kCGNullWindowID);
    if (!windows) throw std::logic_error("the window server gave no list");
    std::vector<double> found;
    for (const auto& window : *windows) {
        found.push_back(window.number(coregraphics::kCGWindowOwnerPID).value_or(-1));
    }
    return found;
}

TEST_F(Activation, DesktopElementsAreLeftOutOnlyWhenAskedTo) {
    run("screenWindows", json::array({{{"ownerPID", 1}, {"desktopElement", true}}, {{"ownerPID", 2}}}));
    EXPECT_EQ(owners(coregraphics::kCGWindowListOptionOnScreenOnly), (std::vector<double>{1, 2}));
    EXPECT_EQ(owners(coregraphics::kCGWindowListOptionAll), (std::vector<double>{1, 2}));
    EXPECT_EQ(owners(coregraphics::kCGWindowListOptionOnScreenOnly | coregraphics::kCGWindowListExcludeDesktopElements),
              (std::vector<double>{2}));
}

TEST_F(Activation, AWindowDescriptionHoldsOnlyTheKeysItWasGiven) {
    run("screenWindows", json::array({{{"layer", 3}, {"alpha", 0.5}}}));
    const auto windows = coregraphics::CGWindowListCopyWindowInfo(0, coregraphics::kCGNullWindowID);
    ASSERT_NE(windows, nullptr);
    ASSERT_EQ(windows->size(), 1U);
    const auto& window = windows->front();
    EXPECT_EQ(window.number(coregraphics::kCGWindowLayer), 3);
    EXPECT_EQ(window.number(coregraphics::kCGWindowAlpha), 0.5);
    EXPECT_EQ(window.number(coregraphics::kCGWindowOwnerPID), std::nullopt);
}

TEST_F(Activation, AListOnceGivenStaysAsItWasWhenTheScreenChanges) {
    run("screenWindows", json::array({{{"ownerPID", 1}}}));
    const auto before = coregraphics::CGWindowListCopyWindowInfo(0, coregraphics::kCGNullWindowID);
    run("screenWindows", json::array({{{"ownerPID", 2}}, {{"ownerPID", 3}}}));
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->size(), 1U);
    EXPECT_EQ(before->front().number(coregraphics::kCGWindowOwnerPID), 1);
    EXPECT_EQ(owners(0), (std::vector<double>{2, 3}));
}

TEST_F(Activation, NoListWhenTheServerCannotGiveOneOrIsAskedRelativeToAWindow) {
    EXPECT_EQ(coregraphics::CGWindowListCopyWindowInfo(0, coregraphics::kCGNullWindowID)->size(), 0U);
    run("screenWindows", json::array({{{"ownerPID", 1}}}));
    EXPECT_FALSE(coregraphics::CGWindowListCopyWindowInfo(coregraphics::kCGWindowListOptionOnScreenAboveWindow, 7));
    run("screenWindows", nullptr);
    EXPECT_FALSE(coregraphics::CGWindowListCopyWindowInfo(coregraphics::kCGWindowListOptionOnScreenOnly,
                                                          coregraphics::kCGNullWindowID));
}

TEST_F(Activation, AnApplicationTakesActivationOnlyWhileItRunsAndIsWilling) {
    run("runningApplications",
        json::array(
            {{{"pid", 10}, {"activationPolicy", 1}}, {{"pid", 11}, {"acceptsActivation", false}}, {{"pid", 12}}}));
    const auto accessory = appkit::runningApplicationWithProcessIdentifier(10).value();
    EXPECT_EQ(accessory.activationPolicy, appkit::NSApplicationActivationPolicy::accessory);
    EXPECT_TRUE(appkit::activateApplication(accessory, 0));
    EXPECT_FALSE(appkit::activateApplication(appkit::runningApplicationWithProcessIdentifier(11).value(), 0));
    const auto quitting = appkit::runningApplicationWithProcessIdentifier(12).value();
    run("runningApplications", json::array({{{"pid", 12}, {"terminated", true}}}));
    EXPECT_FALSE(appkit::activateApplication(quitting, appkit::NSApplicationActivateIgnoringOtherApps));
    EXPECT_FALSE(appkit::runningApplicationWithProcessIdentifier(99));
    EXPECT_FALSE(appkit::activateApplication({99}, 0));
    EXPECT_EQ(run("activationLog"), json::parse(R"([
        {"request": "activate", "pid": 10, "options": 0}, {"request": "activate", "pid": 11, "options": 0},
        {"request": "activate", "pid": 12, "options": 2}, {"request": "activate", "pid": 99, "options": 0}])"));
}

TEST_F(Activation, MistakesInTheArgumentsAreRefused) {
    const std::pair<const char*, json> mistakes[] = {
        {"runningApplications", json::object()},
        {"runningApplications", json::array({{{"terminated", true}}})},
        {"runningApplications", json::array({{{"pid", 1}, {"activationPolicy", 3}}})},
        {"runningApplications", json::array({{{"pid", 1}}, {{"pid", 1}}})},
        {"runningApplications", json::array({{{"pid", 1}, {"acceptActivation", true}}})},
        {"screenWindows", json::array({{{"alpha", "1"}}})},
        {"screenWindows", json::array({{{"layer", 0.5}}})},
    };
    for (const auto& [command, arguments] : mistakes) {
        EXPECT_THROW(run(command, arguments), std::invalid_argument) << command << " " << arguments.dump();
    }
}

}  // namespace
