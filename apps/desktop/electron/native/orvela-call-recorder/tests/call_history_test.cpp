// The call-history store read from small SQLite files made in a fresh Application Support folder.

#include "caller/call_history.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "call_store.h"

namespace {

namespace fs = std::filesystem;
using CallHistory::Access;

// Sets (or, with nothing, removes) an environment variable for the life of the object; the test binary
// is shared, so the old value comes back.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        apply(value);
    }
    ~EnvironmentVariable() { apply(saved_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void apply(const std::optional<std::string>& value) const {
        // Tests run one at a time, before any other thread reads the environment.
        if (value) {
            setenv(name_, value->c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
        } else {
            unsetenv(name_);  // NOLINT(concurrency-mt-unsafe)
        }
    }

    const char* name_;
    std::optional<std::string> saved_;
};

// A fresh folder that is Application Support ($XDG_CONFIG_HOME) while the object lives.
class ApplicationSupport {
public:
    ApplicationSupport() : folder_(freshFolder()), variable_("XDG_CONFIG_HOME", folder_.string()) {}
    ~ApplicationSupport() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    ApplicationSupport(const ApplicationSupport&) = delete;
    ApplicationSupport& operator=(const ApplicationSupport&) = delete;

    const fs::path& folder() const { return folder_; }
    fs::path store() const { return folder_ / "CallHistoryDB" / "CallHistory.storedata"; }

    void makeStore(const std::string& sql) const { ::makeStore(store(), sql); }
    void makeCalls(const std::vector<std::string>& rows) const { makeCallStore(store(), rows); }

private:
    static fs::path freshFolder() {
        std::string pattern = (fs::temp_directory_path() / "orvela-history-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        return pattern;
    }

    fs::path folder_;
    EnvironmentVariable variable_;
};

using Fields = std::tuple<std::string, bool, double, double>;

std::vector<Fields> fieldsOf(const std::vector<CallHistory::Entry>& entries) {
    std::vector<Fields> fields;
    for (const auto& entry : entries) {
        fields.emplace_back(entry.phone, entry.outgoing, entry.startedAt, entry.durationSeconds);
    }
    return fields;
}

std::vector<std::string> phonesOf(const CallHistory::Reading& reading) {
    std::vector<std::string> phones;
    for (const auto& entry : reading.entries) phones.push_back(entry.phone);
    return phones;
}

std::string row(const std::string& address, double date, const char* provider = "'com.apple.Telephony'") {
    return "(" + address + ", 0, " + std::to_string(date) + ", 1, " + provider + ")";
}

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The store's own clock: seconds since 2001-01-01 UTC.
constexpr double since = 800000000;
constexpr double until = since + 21600;
constexpr double offset = CallHistory::coreDataEpochOffset;

TEST(CallHistory, RowsBecomeEntriesNewestFirst) {
    const ApplicationSupport support;
    const auto thirtyTwo = repeated("9", 32);
    const auto thirtyTwoAccented = repeated("e\xcc\x81", 32);  // 32 characters of 3 bytes each
    support.makeCalls({
        "(NULL, 1, 800000100, 1, 'com.apple.Telephony')",
        "('', 1, 800000200, 1, 'com.apple.Telephony')",
        "(' \t\r\n\xc2\xa0', 1, 800000300, 1, 'com.apple.Telephony')",
        "('" + repeated("9", 33) + "', 1, 800000400, 1, 'com.apple.Telephony')",
        "('" + repeated("e\xcc\x81", 33) + "', 1, 800000500, 1, 'com.apple.Telephony')",
        "('" + thirtyTwo + "', 0, 800000600, 12.34, 'com.apple.Telephony')",
        "('" + thirtyTwoAccented + "', 2, 800000700, 0, 'com.apple.Telephony')",
        "(' +34 600 111 222\r\n', 1, 800000800.5, 61.25, 'com.apple.Telephony')",
        "('600111222', 1, 800000900, NULL, 'com.apple.Telephony')",
    });
    const auto reading = CallHistory::read(since + offset, until + offset);
    EXPECT_EQ(reading.access, Access::granted);
    EXPECT_EQ(fieldsOf(reading.entries), (std::vector<Fields>{
                                             {"600111222", true, 800000900 + offset, 0},
                                             {"+34 600 111 222", true, 800000800.5 + offset, 61.25},
                                             {thirtyTwoAccented, false, 800000700 + offset, 0},
                                             {thirtyTwo, false, 800000600 + offset, 12.34},
                                         }));
}

TEST(CallHistory, OnlyPhoneCallsWithinTheWindowBothEndsIncluded) {
    const ApplicationSupport support;
    support.makeCalls({
        row("'before'", since - 0.001),
        row("'since'", since),
        row("'facetime'", since + 1, "'com.apple.FaceTime'"),
        row("'no provider'", since + 2, "NULL"),
        row("'middle'", since + 3),
        row("'until'", until),
        row("'after'", until + 0.001),
        row("'epoch'", 0),
    });
    const struct {
        double since, until;
        std::vector<std::string> phones;
    } cases[] = {
        {since, until, {"until", "middle", "since"}},
        {since + 3, since + 3, {"middle"}},
        {until + 1, until + 2, {}},
        {-5, 5, {"epoch"}},
    };
    for (const auto& c : cases) {
        const auto reading = CallHistory::read(c.since + offset, c.until + offset);
        EXPECT_EQ(reading.access, Access::granted);
        EXPECT_EQ(phonesOf(reading), c.phones) << c.since << " to " << c.until;
    }
    EXPECT_EQ(CallHistory::read(offset - 5, offset + 5).entries.at(0).startedAt, offset);
}

TEST(CallHistory, OnlyTheTenNewestCallsAreRead) {
    const ApplicationSupport support;
    std::vector<std::string> rows;
    for (int minute = 0; minute < 15; ++minute)
        rows.push_back(row("'" + std::to_string(minute) + "'", since + minute * 60));
    support.makeCalls(rows);
    EXPECT_EQ(phonesOf(CallHistory::read(since + offset, until + offset)),
              (std::vector<std::string>{"14", "13", "12", "11", "10", "9", "8", "7", "6", "5"}));
}

TEST(CallHistory, EntriesAsJson) {
    const struct {
        CallHistory::Entry entry;
        const char* json;
    } cases[] = {
        {{"+34600111222", true, 1778307200.5, 12.34},
         R"({"phone": "+34600111222", "direction": "outbound", "startedAt": 1778307200.5, "durationSeconds": 12.3})"},
        {{"600", false, 978307200, 12.35},
         R"({"phone": "600", "direction": "inbound", "startedAt": 978307200, "durationSeconds": 12.4})"},
        {{"600", false, 0, 0.04},
         R"({"phone": "600", "direction": "inbound", "startedAt": 0, "durationSeconds": 0.0})"},
        {{"600", true, 0, 0.05},
         R"({"phone": "600", "direction": "outbound", "startedAt": 0, "durationSeconds": 0.1})"},
        // Too large to have a fraction: shown as stored, not as the infinity that rounding by x10 gave.
        {{"600", true, 0, 1.7e308},
         R"({"phone": "600", "direction": "outbound", "startedAt": 0, "durationSeconds": 1.7e308})"},
        {{"600", true, 0, -1.7e308},
         R"({"phone": "600", "direction": "outbound", "startedAt": 0, "durationSeconds": -1.7e308})"},
        // No date or length anyone could show, but the call is listed.
        {{"600", true, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()},
         R"({"phone": "600", "direction": "outbound", "startedAt": null, "durationSeconds": null})"},
        {{"600", true, 0, std::numeric_limits<double>::quiet_NaN()},
         R"({"phone": "600", "direction": "outbound", "startedAt": 0, "durationSeconds": null})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.entry.json(), nlohmann::json::parse(c.json)) << c.json;
}

// Durations as large as a double holds, or infinite (SQLite stores 1e999 as infinity), keep their rows.
TEST(CallHistory, HugeAndInfiniteDurationsKeepTheirRows) {
    const ApplicationSupport support;
    support.makeCalls({
        "('600', 1, 800000300, 1.7e308, 'com.apple.Telephony')",
        "('700', 1, 800000200, 1e999, 'com.apple.Telephony')",
        "('800', 1, 800000100, 5, 'com.apple.Telephony')",
    });
    const auto reading = CallHistory::read(since + offset, until + offset);
    EXPECT_EQ(reading.access, Access::granted);
    EXPECT_EQ(reading.error, std::nullopt);
    ASSERT_EQ(phonesOf(reading), (std::vector<std::string>{"600", "700", "800"}));
    EXPECT_EQ(reading.entries[0].json()["durationSeconds"], 1.7e308);
    EXPECT_EQ(reading.entries[1].json()["durationSeconds"], nullptr);
    EXPECT_EQ(reading.entries[2].json()["durationSeconds"], 5.0);
}

// A file SQLite opens but cannot query is read as a store without calls, and the reason is told: on
// standard error and in the reading's error.
TEST(CallHistory, AStoreThatCannotBeQueriedIsGrantedEmptyAndSaysWhy) {
    const struct {
        const char* description;
        std::function<void(const ApplicationSupport&)> make;
        const char* reason;
    } cases[] = {
        {"other tables", [](const ApplicationSupport& s) { s.makeStore("CREATE TABLE ZOTHER (Z_PK INTEGER);"); },
         "no such table: ZCALLRECORD"},
        {"a table without the columns",
         [](const ApplicationSupport& s) { s.makeStore("CREATE TABLE ZCALLRECORD (Z_PK INTEGER, ZADDRESS);"); },
         "no such column: ZORIGINATED"},
        {"an empty file",
         [](const ApplicationSupport& s) {
             fs::create_directories(s.store().parent_path());
             std::ofstream(s.store()).flush();
         },
         "no such table: ZCALLRECORD"},
        {"a text file",
         [](const ApplicationSupport& s) {
             fs::create_directories(s.store().parent_path());
             std::ofstream(s.store()) << repeated("not a database, only text. ", 100);
         },
         "file is not a database"},
    };
    for (const auto& c : cases) {
        const ApplicationSupport support;
        c.make(support);
        testing::internal::CaptureStderr();
        const auto reading = CallHistory::read(since + offset, until + offset);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("[history] No se pudo preparar la consulta: ") + c.reason + "\n")
            << c.description;
        EXPECT_EQ(reading.access, Access::granted) << c.description;
        EXPECT_TRUE(reading.entries.empty()) << c.description;
        EXPECT_EQ(reading.error, std::string("No se pudo leer el historial: ") + c.reason) << c.description;
    }
}

// A query that fails while it runs keeps the calls read before it failed, and tells why.
TEST(CallHistory, AQueryThatFailsMidwayKeepsTheCallsBeforeAndSaysWhy) {
    const struct {
        const char* description;
        const char* sql;
        std::vector<std::string> phones;
        const char* reason;
    } cases[] = {
        // Walked newest first through the index, so the row that overflows comes out after the first.
        {"a view whose second row fails",
         "CREATE TABLE T (ZADDRESS, ZORIGINATED, ZDATE, ZDURATION, ZSERVICE_PROVIDER);"
         "CREATE INDEX TDATE ON T (ZDATE);"
         "INSERT INTO T VALUES ('600', 1, 800000300, 5, 'com.apple.Telephony'),"
         "  ('700', 1, 800000200, -1, 'com.apple.Telephony'), ('800', 1, 800000100, 5, 'com.apple.Telephony');"
         "CREATE VIEW ZCALLRECORD AS SELECT ZADDRESS, ZORIGINATED, ZDATE,"
         "  CASE WHEN ZDURATION < 0 THEN abs(-9223372036854775808) ELSE ZDURATION END AS ZDURATION,"
         "  ZSERVICE_PROVIDER FROM T;",
         {"600"},
         "integer overflow"},
        // It would run for ever; it is stopped after 3 s.
        {"a recursive view without end",
         "CREATE VIEW ZCALLRECORD AS WITH RECURSIVE R(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM R)"
         "  SELECT '600' AS ZADDRESS, 1 AS ZORIGINATED, 800000100 AS ZDATE, N AS ZDURATION,"
         "  'com.apple.Telephony' AS ZSERVICE_PROVIDER FROM R;",
         {},
         "la consulta no terminó en 3 segundos"},
    };
    for (const auto& c : cases) {
        const ApplicationSupport support;
        support.makeStore(c.sql);
        testing::internal::CaptureStderr();
        const auto reading = CallHistory::read(since + offset, until + offset);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("[history] La consulta falló: ") + c.reason + "\n")
            << c.description;
        EXPECT_EQ(reading.access, Access::granted) << c.description;
        EXPECT_EQ(phonesOf(reading), c.phones) << c.description;
        EXPECT_EQ(reading.error, std::string("No se pudo leer el historial: ") + c.reason) << c.description;
    }
}

// Another connection's exclusive transaction, as the store's writer holds one: the read waits about 2 s for
// it and then says why it has no calls, instead of passing for a day without calls.
TEST(CallHistory, AStoreHeldLockedPastTheBusyTimeoutSaysWhy) {
    const ApplicationSupport support;
    support.makeCalls({row("'600'", since + 1)});
    const StoreLock lock(support.store());
    testing::internal::CaptureStderr();
    const auto reading = CallHistory::read(since + offset, until + offset);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[history] No se pudo preparar la consulta: database is locked\n");
    EXPECT_EQ(reading.access, Access::granted);
    EXPECT_TRUE(reading.entries.empty());
    EXPECT_EQ(reading.error, "No se pudo leer el historial: database is locked");
}

TEST(CallHistory, AccessTellsWhetherTheStoreCanBeOpened) {
    const struct {
        const char* description;
        std::function<void(const ApplicationSupport&)> make;
        Access access;
        Access reading;
    } cases[] = {
        {"no store", [](const ApplicationSupport&) {}, Access::missing, Access::missing},
        {"no Application Support folder on disk", [](const ApplicationSupport& s) { fs::remove(s.folder()); },
         Access::missing, Access::missing},
        {"a link to nowhere",
         [](const ApplicationSupport& s) {
             fs::create_directories(s.store().parent_path());
             fs::create_symlink(s.folder() / "gone", s.store());
         },
         Access::missing, Access::missing},
        {"a store", [](const ApplicationSupport& s) { s.makeCalls({}); }, Access::granted, Access::granted},
        {"a link to a store",
         [](const ApplicationSupport& s) {
             s.makeCalls({});
             fs::rename(s.store(), s.folder() / "elsewhere");
             fs::create_symlink(s.folder() / "elsewhere", s.store());
         },
         Access::granted, Access::granted},
        {"CallHistoryDB is a file, so the path goes through it (ENOTDIR)",
         [](const ApplicationSupport& s) { std::ofstream(s.store().parent_path()).flush(); }, Access::denied,
         Access::denied},
        {"a link to itself (ELOOP)",
         [](const ApplicationSupport& s) {
             fs::create_directories(s.store().parent_path());
             fs::create_symlink(s.store(), s.store());
         },
         Access::denied, Access::denied},
        // Only a regular file can be the store.
        {"a folder", [](const ApplicationSupport& s) { fs::create_directories(s.store()); }, Access::denied,
         Access::denied},
        // An ordinary open of a FIFO, and SQLite's, would wait for a writer that never comes.
        {"a FIFO",
         [](const ApplicationSupport& s) {
             fs::create_directories(s.store().parent_path());
             if (mkfifo(s.store().c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO");
         },
         Access::denied, Access::denied},
        {"a link to a device",
         [](const ApplicationSupport& s) {
             fs::create_directories(s.store().parent_path());
             fs::create_symlink("/dev/zero", s.store());
         },
         Access::denied, Access::denied},
    };
    for (const auto& c : cases) {
        const ApplicationSupport support;
        c.make(support);
        EXPECT_EQ(CallHistory::databasePath(), support.store().string()) << c.description;
        EXPECT_EQ(CallHistory::access(), c.access) << c.description;
        const auto reading = CallHistory::read(since + offset, until + offset);
        EXPECT_EQ(reading.access, c.reading) << c.description;
        EXPECT_TRUE(reading.entries.empty()) << c.description;
        EXPECT_EQ(reading.error, std::nullopt) << c.description;
    }
}

TEST(CallHistory, WithoutApplicationSupportTheStoreIsMissing) {
    const EnvironmentVariable relative("XDG_CONFIG_HOME", "relative/config");
    const EnvironmentVariable home("HOME", std::nullopt);
    EXPECT_EQ(CallHistory::databasePath(), std::nullopt);
    EXPECT_EQ(CallHistory::access(), Access::missing);
    EXPECT_EQ(CallHistory::read(0, 1).access, Access::missing);
}

TEST(CallHistory, AccessTexts) {
    EXPECT_EQ(CallHistory::text(Access::granted), "granted");
    EXPECT_EQ(CallHistory::text(Access::denied), "denied");
    EXPECT_EQ(CallHistory::text(Access::missing), "missing");
}

}  // namespace
