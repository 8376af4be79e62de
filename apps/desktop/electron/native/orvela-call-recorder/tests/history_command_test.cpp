// "history" as the desktop application runs it, on call-history stores made with the sqlite3 program.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "call_store.h"
#include "program_run.h"
#include "scratch_file.h"
#include "usage_text.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An empty Application Support folder of the test's own.
class ApplicationSupport {
public:
    fs::path folder() const { return scratch_.path().parent_path(); }
    fs::path store() const { return folder() / "CallHistoryDB" / "CallHistory.storedata"; }

    void makeCalls(const std::vector<std::string>& rows) const { makeCallStore(store(), rows); }

    ProgramResult history(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "history");
        return runProgram({.path = LAUNCHER_PATH,
                           .arguments = std::move(arguments),
                           .environment = {{"XDG_CONFIG_HOME", folder().string()}}});
    }

private:
    ScratchFile scratch_{"", "unused"};
};

// Exactly one "history" event with the payload, status 0.
void expectHistory(const ProgramResult& result, const json& payload, const std::string& context) {
    EXPECT_EQ(result.exitStatus, 0) << context << "\n" << result.standardError;
    ASSERT_EQ(std::count(result.standardOutput.begin(), result.standardOutput.end(), '\n'), 1) << context << "\n"
                                                                                               << result.standardOutput;
    auto event = json::parse(result.standardOutput);
    event.erase("ts");
    auto expected = payload;
    expected["event"] = "history";
    EXPECT_EQ(event, expected) << context;
}

std::string secondsFromNow(double offset) {
    const auto now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return std::to_string(now + offset);
}

const json noCalls = json::array();

TEST(HistoryCommand, TheProbeTellsTheAccessOnly) {
    const struct {
        const char* description;
        void (*make)(const ApplicationSupport&);
        std::vector<std::string> arguments;
        const char* access;
    } cases[] = {
        {"no store", [](const ApplicationSupport&) {}, {"--probe"}, "missing"},
        {"a store with a call",
         [](const ApplicationSupport& s) { s.makeCalls({"('600', 1, 800000000, 5, 'com.apple.Telephony')"}); },
         {"--since", "978307200", "--probe"},
         "granted"},
        {"CallHistoryDB is a file",
         [](const ApplicationSupport& s) { std::ofstream(s.store().parent_path()).flush(); },
         {"--probe"},
         "denied"},
        {"a probe needs no usable window", [](const ApplicationSupport&) {}, {"--since", "abc", "--probe"}, "missing"},
    };
    for (const auto& c : cases) {
        const ApplicationSupport support;
        c.make(support);
        expectHistory(support.history(c.arguments), {{"access", c.access}, {"calls", noCalls}}, c.description);
    }
}

TEST(HistoryCommand, AWindowOfAtMostSixHoursIsRequired) {
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"--since"},
        {"--since", "abc"},
        {"--since", ""},
        {"--until", "100"},
        {"--since", "1000", "--until", "999.9"},
        {"--since", "0", "--until", "21600.5"},
        {"--since", "nan", "--until", "100"},
        {"--since", "100", "--until", "nan"},
        {"--since", "-inf", "--until", "inf"},
        {"--since", secondsFromNow(-21700)},                    // until is now
        {"--since", secondsFromNow(-21700), "--until", "abc"},  // so is an unreadable one
    };
    const ApplicationSupport support;
    for (const auto& arguments : refused) {
        const auto result = support.history(arguments);
        const auto shown = arguments.empty() ? std::string("(none)") : json(arguments).dump();
        EXPECT_EQ(result.exitStatus, 2) << shown;
        EXPECT_EQ(result.standardError, expectedUsageText) << shown;
        EXPECT_EQ(result.standardOutput, "") << shown;
    }

    const std::vector<std::vector<std::string>> accepted = {
        {"--since", "0", "--until", "21600"},
        {"--since", "5", "--until", "5"},
        {"--since", "0x10", "--until", "1e4"},
        {"--since", secondsFromNow(-60)},
        {"--since", secondsFromNow(-60), "--until", "soon"},
    };
    for (const auto& arguments : accepted) {
        expectHistory(support.history(arguments), {{"access", "missing"}, {"calls", noCalls}}, json(arguments).dump());
    }
}

TEST(HistoryCommand, TheNewestPhoneCallsOfTheWindow) {
    const ApplicationSupport support;
    support.makeCalls({
        "(' +34 600 111 222 ', 1, 800000100, 12.34, 'com.apple.Telephony')",
        "('600111222', 0, 800000200.5, 0.04, 'com.apple.Telephony')",
        "('facetime', 1, 800000300, 8, 'com.apple.FaceTime')",
        "('too late', 1, 800003601, 8, 'com.apple.Telephony')",
    });
    // The store counts from 2001-01-01 UTC, 978307200 Unix seconds.
    expectHistory(support.history({"--since", "1778307200", "--until", "1778310800"}),
                  json::parse(R"({"access": "granted", "calls": [
                      {"phone": "600111222", "direction": "inbound", "startedAt": 1778307400.5,
                       "durationSeconds": 0.0},
                      {"phone": "+34 600 111 222", "direction": "outbound", "startedAt": 1778307300,
                       "durationSeconds": 12.3}]})"),
                  "two calls");
}

}  // namespace
