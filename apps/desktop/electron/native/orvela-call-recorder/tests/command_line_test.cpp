// The recorder's command line as the desktop application sees it: events, standard error, exit status.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_lines.h"
#include "program_run.h"
#include "usage_text.h"

namespace {

ProgramResult recorder(std::vector<std::string> arguments) {
    return runProgram({.path = RECORDER_PATH, .arguments = std::move(arguments)});
}

TEST(CommandLine, UsageErrorsWriteTheUsageTextAndExitWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"Processes"}, {"--help"}, {""}, {"build-info "}, {"BUILD-INFO"}, {"--debug-texts", "build-info"},
    };
    for (const auto& arguments : cases) {
        const auto result = recorder(arguments);
        const auto shown = arguments.empty() ? std::string("(none)") : arguments.front();
        EXPECT_EQ(result.exitStatus, 2) << shown;
        EXPECT_EQ(result.standardError, expectedUsageText) << shown;
        EXPECT_EQ(result.standardOutput, "") << shown;
    }
}

TEST(CommandLine, BuildInfoWritesOneLine) {
    const std::string debug = ORVELA_IS_DEBUG ? "true" : "false";
    const auto linePattern =
        R"(\{"debug":)" + debug +
        R"(,"event":"build-info","ts":"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z"\}
)";
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"build-info"}, {"build-info", "--debug-texts", "ignored", "--debug-texts"}}) {
        const auto result = recorder(arguments);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_THAT(result.standardOutput, testing::MatchesRegex(linePattern));
        EXPECT_NO_THROW(parseEvent(result.standardOutput));
        EXPECT_EQ(result.standardError, "");
    }
}

}  // namespace
