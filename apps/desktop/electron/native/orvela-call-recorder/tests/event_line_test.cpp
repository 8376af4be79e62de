#include "events/event_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace std::chrono;

// 2025-03-07T14:05:09.250Z
const system_clock::time_point instant = sys_days{2025y / March / 7} + 14h + 5min + 9s + 250ms;

struct LineCase {
    const char* description;
    EventLine::Payload payload;
    const char* line;
};

TEST(EventLine, ComposesTheExactLine) {
    const std::vector<LineCase> cases = {
        {"empty payload", {}, R"({"event":"x","ts":"2025-03-07T14:05:09.250Z"})"},
        {"keys sorted at every level",
         {{"zeta", 1}, {"alpha", {{"b", 2}, {"a", nlohmann::json::array({nlohmann::json{{"d", 1}, {"c", 2}}})}}}},
         R"({"alpha":{"a":[{"c":2,"d":1}],"b":2},"event":"x","ts":"2025-03-07T14:05:09.250Z","zeta":1})"},
        {"envelope keys overwrite the payload",
         {{"event", "mine"}, {"ts", 0}},
         R"({"event":"x","ts":"2025-03-07T14:05:09.250Z"})"},
        {"solidus escaped in values and keys",
         {{"path", "/System/Applications/FaceTime.app"}, {"a/b", true}},
         R"({"a\/b":true,"event":"x","path":"\/System\/Applications\/FaceTime.app","ts":"2025-03-07T14:05:09.250Z"})"},
        {"non-ASCII written as raw UTF-8, controls and quotes escaped",
         {{"name", "Micrófono \"MacBook\"\n\t"}},
         "{\"event\":\"x\",\"name\":\"Micrófono \\\"MacBook\\\"\\n\\t\",\"ts\":\"2025-03-07T14:05:09.250Z\"}"},
        {"null, booleans, integers and doubles",
         {{"name", nullptr}, {"on", false}, {"pid", -812}, {"big", 9007199254740993LL}, {"rms", 0.1}},
         R"({"big":9007199254740993,"event":"x","name":null,"on":false,"pid":-812,"rms":0.1,"ts":"2025-03-07T14:05:09.250Z"})"},
        {"invalid UTF-8 keeps the rest of the text",
         {{"path", std::string("a\xff"
                               "b")}},
         "{\"event\":\"x\",\"path\":\"a\xef\xbf\xbd"
         "b\",\"ts\":\"2025-03-07T14:05:09.250Z\"}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventLine::compose("x", c.payload, instant), std::string(c.line) + "\n") << c.description;
    }
}

TEST(EventLine, DoublesReadBackExactly) {
    for (const double value : {0.1, 1.0 / 3.0, 0.00070710678118654757, 1e300, -2.5e-308, 1.7e308}) {
        const auto line = EventLine::compose("level", {{"v", value}}, instant);
        EXPECT_EQ(nlohmann::json::parse(line)["v"].get<double>(), value);
    }
}

// JSON has no infinity and no NaN; the event goes out with null in their place rather than not at all.
TEST(EventLine, WritesNonFiniteNumbersAsNull) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<LineCase> cases = {
        {"not a number", {{"rms", nan}}, R"({"event":"level","rms":null,"ts":"2025-03-07T14:05:09.250Z"})"},
        {"negative infinity inside an object",
         {{"mic", {{"peak", -inf}, {"rms", 0.5}}}},
         R"({"event":"level","mic":{"peak":null,"rms":0.5},"ts":"2025-03-07T14:05:09.250Z"})"},
        {"infinity inside a list",
         {{"list", nlohmann::json::array({1.0, inf, nan})}},
         R"({"event":"level","list":[1.0,null,null],"ts":"2025-03-07T14:05:09.250Z"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventLine::compose("level", c.payload, instant), std::string(c.line) + "\n") << c.description;
    }
}

TEST(EventLine, TimestampAlwaysHasThreeFractionDigitsInUtc) {
    const auto midnight = sys_days{2026y / January / 1};
    EXPECT_EQ(EventLine::timestamp(midnight), "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(EventLine::timestamp(midnight + 7ms), "2026-01-01T00:00:00.007Z");
    EXPECT_EQ(EventLine::timestamp(midnight + 999999us), "2026-01-01T00:00:00.999Z");
    EXPECT_EQ(EventLine::timestamp(midnight - 1ms), "2025-12-31T23:59:59.999Z");
}

}  // namespace
