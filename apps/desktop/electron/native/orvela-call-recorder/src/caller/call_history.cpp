#include "caller/call_history.h"

#include <fcntl.h>
#include <platform/foundation.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "frame/emit.h"
#include "frame/rounding.h"
#include "text/graphemes.h"
#include "text/trim.h"

namespace CallHistory {
namespace {

constexpr std::size_t longestPhone = 32;

// Another process may be writing the store; waiting a little beats an empty answer.
constexpr int busyTimeoutMilliseconds = 1500;

// FaceTime and other services share the table; only the phone's own calls count.
constexpr const char* recentCallsQuery =
    "SELECT ZADDRESS, ZORIGINATED, ZDATE, ZDURATION FROM ZCALLRECORD\n"
    "WHERE ZSERVICE_PROVIDER = 'com.apple.Telephony' AND ZDATE >= ?1 AND ZDATE <= ?2\n"
    "ORDER BY ZDATE DESC LIMIT 10";

struct CloseDatabase {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Access accessAt(const std::optional<std::string>& path) {
    if (!path) return Access::missing;
    const int descriptor = ::open(path->c_str(), O_RDONLY);
    if (descriptor < 0) return errno == ENOENT ? Access::missing : Access::denied;
    ::close(descriptor);
    return Access::granted;
}

// Null when SQLite cannot open the file.
Database openReadOnly(const std::string& path) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Database database(handle);
    if (result != SQLITE_OK || !database) return nullptr;
    sqlite3_busy_timeout(database.get(), busyTimeoutMilliseconds);
    return database;
}

// Absent when the row's address is no phone a person could read.
std::optional<Entry> entryOf(sqlite3_stmt* row) {
    const auto* address = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    if (address == nullptr) return std::nullopt;
    auto phone = trimWhiteSpace({address, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))});
    if (phone.empty() || graphemeCount(phone) > longestPhone) return std::nullopt;
    return Entry{.phone = std::move(phone),
                 .outgoing = sqlite3_column_int(row, 1) == 1,
                 .startedAt = sqlite3_column_double(row, 2) + coreDataEpochOffset,
                 .durationSeconds = sqlite3_column_double(row, 3)};
}

// A store whose tables are not the expected ones answers with no calls; the reason goes to standard error.
std::vector<Entry> recentCalls(sqlite3* database, double since, double until) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(database, recentCallsQuery, -1, &prepared, nullptr);
    const Statement statement(prepared);
    if (result != SQLITE_OK || !statement) {
        Emit::debug(std::string("[history] No se pudo preparar la consulta: ") + sqlite3_errmsg(database));
        return {};
    }
    sqlite3_bind_double(prepared, 1, since - coreDataEpochOffset);
    sqlite3_bind_double(prepared, 2, until - coreDataEpochOffset);
    std::vector<Entry> entries;
    while (sqlite3_step(prepared) == SQLITE_ROW) {
        if (auto entry = entryOf(prepared)) entries.push_back(std::move(*entry));
    }
    return entries;
}

}  // namespace

std::string_view text(Access access) {
    if (access == Access::granted) return "granted";
    return access == Access::denied ? "denied" : "missing";
}

nlohmann::json Entry::json() const {
    return {{"phone", phone},
            {"direction", outgoing ? "outbound" : "inbound"},
            {"startedAt", startedAt},
            {"durationSeconds", roundToOneDecimal(durationSeconds)}};
}

std::optional<std::string> databasePath() {
    const auto support = platform::foundation::applicationSupportDirectory();
    if (!support) return std::nullopt;
    return *support + "/CallHistoryDB/CallHistory.storedata";
}

Access access() {
    return accessAt(databasePath());
}

Reading read(double since, double until) {
    const auto path = databasePath();
    if (const auto found = accessAt(path); found != Access::granted) return {found, {}};
    const auto database = openReadOnly(*path);
    if (!database) return {Access::denied, {}};
    return {Access::granted, recentCalls(database.get(), since, until)};
}

}  // namespace CallHistory
