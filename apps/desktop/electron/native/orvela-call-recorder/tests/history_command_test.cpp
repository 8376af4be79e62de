// "history" as the desktop application runs it, on call-history stores made with the sqlite3 program.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "call_store.h"
#include "event_lines.h"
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
    void makeStore(const std::string& sql) const { ::makeStore(store(), sql); }

    ProgramRun run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "history");
        // Long enough for a slow machine, short enough that a hang fails the test instead of stalling it.
        return {.path = LAUNCHER_PATH,
                .arguments = std::move(arguments),
                .environment = {{"XDG_CONFIG_HOME", folder().string()}},
                .timeout = std::chrono::seconds(30)};
    }

    ProgramResult history(std::vector<std::string> arguments) const { return runProgram(run(std::move(arguments))); }

private:
    ScratchFile scratch_{"", "unused"};
};

// Exactly one "history" event with the payload, status 0.
void expectHistory(const ProgramResult& result, const json& payload, const std::string& context) {
    EXPECT_FALSE(result.timedOut) << context;
    EXPECT_EQ(result.exitStatus, 0) << context << "\n" << result.standardError;
    ASSERT_EQ(std::count(result.standardOutput.begin(), result.standardOutput.end(), '\n'), 1) << context << "\n"
                                                                                               << result.standardOutput;
    auto event = parseEvent(result.standardOutput);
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

const char* const window[] = {"--since", "1778307200", "--until", "1778310800"};
std::vector<std::string> windowArguments() {
    return {std::begin(window), std::end(window)};
}

json call(const char* phone, double startedAt, json durationSeconds) {
    return {
        {"phone", phone}, {"direction", "outbound"}, {"startedAt", startedAt}, {"durationSeconds", durationSeconds}};
}

// Whatever the store is or holds, the run ends soon with its one "history" event and status 0, and a store
// that could not be read says so instead of passing for a day without calls.
TEST(HistoryCommand, EveryStoreGetsItsOneEventSoon) {
    const struct {
        const char* description;
        std::function<void(const ApplicationSupport&)> make;
        json payload;
    } cases[] = {
        {"a FIFO, which an ordinary open would wait on for ever",
         [](const ApplicationSupport& s) {
             std::filesystem::create_directories(s.store().parent_path());
             if (mkfifo(s.store().c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO");
         },
         {{"access", "denied"}, {"calls", noCalls}}},
        {"a folder",
         [](const ApplicationSupport& s) { std::filesystem::create_directories(s.store()); },
         {{"access", "denied"}, {"calls", noCalls}}},
        {"a query that never ends",
         [](const ApplicationSupport& s) {
             s.makeStore(
                 "CREATE VIEW ZCALLRECORD AS WITH RECURSIVE R(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM R)"
                 "  SELECT '600' AS ZADDRESS, 1 AS ZORIGINATED, 800000100 AS ZDATE, N AS ZDURATION,"
                 "  'com.apple.Telephony' AS ZSERVICE_PROVIDER FROM R;");
         },
         {{"access", "granted"},
          {"calls", noCalls},
          {"error", "No se pudo leer el historial: la consulta no terminó en 3 segundos"}}},
        {"tables that are not the expected ones",
         [](const ApplicationSupport& s) { s.makeStore("CREATE TABLE ZOTHER (Z_PK INTEGER);"); },
         {{"access", "granted"},
          {"calls", noCalls},
          {"error", "No se pudo leer el historial: no such table: ZCALLRECORD"}}},
        // Rounding by multiplying by 10 made 1.7e308 infinite, and the whole event was dropped.
        {"durations as large as a double holds, and infinite",
         [](const ApplicationSupport& s) {
             s.makeCalls({"('600', 1, 800000300, 1.7e308, 'com.apple.Telephony')",
                          "('700', 1, 800000200, 1e999, 'com.apple.Telephony')",
                          "('800', 1, 800000100, -1e999, 'com.apple.Telephony')"});
         },
         {{"access", "granted"},
          {"calls",
           {call("600", 1778307500, 1.7e308), call("700", 1778307400, nullptr), call("800", 1778307300, nullptr)}}}},
    };
    for (const auto& c : cases) {
        const ApplicationSupport support;
        c.make(support);
        expectHistory(support.history(windowArguments()), c.payload, c.description);
        if (c.payload["access"] != "granted") {
            expectHistory(support.history({"--probe"}), {{"access", c.payload["access"]}, {"calls", noCalls}},
                          std::string(c.description) + " (probe)");
        }
    }
}

// The store's writer, another process, holds it in an exclusive transaction.
TEST(HistoryCommand, AStoreLockedByItsWriterIsWaitedForAboutTwoSeconds) {
    const ApplicationSupport support;
    support.makeCalls({"('600', 1, 800000100, 5, 'com.apple.Telephony')"});
    const json calls = json::array({call("600", 1778307300, 5.0)});

    // Released well within the wait: the calls are read.
    {
        StoreLock lock(support.store());
        RunningProgram program(support.run(windowArguments()));
        program.closeInput();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        lock.release();
        expectHistory(program.finish(std::chrono::seconds(30)), {{"access", "granted"}, {"calls", calls}},
                      "released after half a second");
    }
    // Held for good: no calls, and the reason, rather than a day without calls.
    {
        const StoreLock lock(support.store());
        const auto result = support.history(windowArguments());
        expectHistory(
            result,
            {{"access", "granted"}, {"calls", noCalls}, {"error", "No se pudo leer el historial: database is locked"}},
            "held");
        EXPECT_NE(result.standardError.find("[history] No se pudo preparar la consulta: database is locked"),
                  std::string::npos)
            << result.standardError;
    }
    expectHistory(support.history(windowArguments()), {{"access", "granted"}, {"calls", calls}}, "after the writer");
}

}  // namespace
