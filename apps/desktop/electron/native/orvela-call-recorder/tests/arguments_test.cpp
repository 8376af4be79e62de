#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using List = std::vector<std::string>;

TEST(Arguments, ValueTakesTheEntryAfterTheFirstKeyAndRemovesBoth) {
    const struct {
        const char* description;
        List before;
        const char* key;
        std::optional<std::string> value;
        List after;
    } cases[] = {
        {"key and value removed", {"--all", "--interval-ms", "50", "x"}, "--interval-ms", "50", {"--all", "x"}},
        {"first of two keys", {"--a", "1", "--a", "2"}, "--a", "1", {"--a", "2"}},
        {"value may look like an option", {"--mic-uid", "--no-mic"}, "--mic-uid", "--no-mic", {}},
        {"trailing key stays", {"--all", "--interval-ms"}, "--interval-ms", std::nullopt, {"--all", "--interval-ms"}},
        {"missing key", {"--all"}, "--interval-ms", std::nullopt, {"--all"}},
        {"exact, case-sensitive match",
         {"--Interval-ms", "5", "--interval-ms=5"},
         "--interval-ms",
         std::nullopt,
         {"--Interval-ms", "5", "--interval-ms=5"}},
    };
    for (const auto& c : cases) {
        Arguments arguments(c.before);
        EXPECT_EQ(arguments.value(c.key), c.value) << c.description;
        EXPECT_EQ(arguments.entries(), c.after) << c.description;
    }
}

TEST(Arguments, ValuesCollectsEveryPairInOrder) {
    Arguments arguments({"--exclude-pid", "1", "--x", "--exclude-pid", "2", "--exclude-pid"});
    EXPECT_EQ(arguments.values("--exclude-pid"), (List{"1", "2"}));
    EXPECT_EQ(arguments.entries(), (List{"--x", "--exclude-pid"}));
}

TEST(Arguments, StripRemovesEveryCopyAndKeepsTheOrder) {
    Arguments arguments({"--all", "a", "--all", "b", "--allx"});
    EXPECT_TRUE(arguments.contains("--all"));
    arguments.strip("--all");
    EXPECT_FALSE(arguments.contains("--all"));
    EXPECT_EQ(arguments.entries(), (List{"a", "b", "--allx"}));
}

}  // namespace
