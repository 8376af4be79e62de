// The event schema that every end-to-end test checks the recorder's lines against, and its validator:
// both must refuse what the application could not read, or the checks they make would prove nothing.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "event_lines.h"
#include "json_schema.h"

namespace {

constexpr const char* ts = R"("ts":"2025-03-07T14:05:09.250Z")";

std::string line(const std::string& body) {
    return "{" + body + "," + ts + "}\n";
}

// A list of `count` texts, as JSON.
std::string texts(int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += i == 0 ? "\"t\"" : ",\"t\"";
    return list + "]";
}

TEST(EventSchema, TakesEveryShapeOfAnEventAndRefusesItsNearMisses) {
    const struct {
        const char* description;
        std::string line;
        bool valid;
    } cases[] = {
        {"a recording's end",
         line(R"("event":"stopped","reason":"stdin","output":"/a.m4a","seconds":2.5,)"
              R"("wallSeconds":2.6,"frames":120000,"bytes":20480,"sampleRate":48000.0)"),
         true},
        {"a watch's end", line(R"("event":"stopped","mode":"watch")"), true},
        {"a figure written as null", line(R"("event":"resumed","sampleRate":null)"), true},
        {"a caller without the permission",
         line(R"("event":"caller","phone":null,"name":null,"texts":[],)"
              R"("accessibility":false)"),
         true},
        {"an error with its platform status",
         line(R"("event":"error","code":"tap-failed","message":"m","osStatus":-1)"), true},
        {"a lost capture and what it cost",
         line(R"("event":"warning","code":"capture-lost","message":"m","microphone":"USBMic","gapSeconds":0.042)"),
         true},
        {"a lost capture that does not say what it cost",
         line(R"("event":"warning","code":"capture-lost","message":"m","microphone":"USBMic")"), false},
        {"a stalled microphone with a gap",
         line(R"("event":"warning","code":"input-stalled","message":"m","microphone":"USBMic","gapSeconds":1)"), false},
        {"no timestamp",
         R"({"event":"stopped","mode":"watch"})"
         "\n",
         false},
        {"a timestamp without milliseconds",
         R"({"event":"stopped","mode":"watch","ts":"2025-03-07T14:05:09Z"})"
         "\n",
         false},
        {"a key too many", line(R"("event":"stopped","mode":"watch","reason":"stdin")"), false},
        {"a key missing", line(R"("event":"resumed")"), false},
        {"a count with a fraction",
         line(R"("event":"level","seconds":1.0,"callbacks":1.5,"frames":1,"paused":false,)"
              R"("mic":{"rms":0,"peak":0},"system":{"rms":0,"peak":0})"),
         false},
        {"a flag written as null", line(R"("event":"build-info","debug":null)"), false},
        {"an error code nobody knows", line(R"("event":"error","code":"oops","message":"m")"), false},
        {"an event nobody knows", line(R"("event":"hello")"), false},
        {"a caller with more than 40 texts",
         line(R"("event":"caller","phone":null,"name":null,"inCallUi":false,"lastCall":null,"texts":)" + texts(41)),
         false},
    };
    for (const auto& c : cases) {
        if (c.valid) {
            EXPECT_NO_THROW(parseEvents(c.line)) << c.description;
        } else {
            EXPECT_THROW(parseEvents(c.line), std::runtime_error) << c.description;
        }
    }
}

TEST(EventSchema, AKeywordTheValidatorDoesNotKnowIsRefusedNotIgnored) {
    EXPECT_THROW(JsonSchema(nlohmann::json::parse(R"({"type": "object", "minProperties": 2})")), std::invalid_argument);
    EXPECT_THROW(JsonSchema(nlohmann::json::parse(R"({"$ref": "#/$defs/Missing"})")), std::invalid_argument);
}

}  // namespace
