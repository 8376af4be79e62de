#include "caller/call_history.h"

#include <fcntl.h>
#include <platform/foundation.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <memory>

#include "events/emit.h"
#include "events/rounding.h"
#include "text/graphemes.h"
#include "text/trim.h"

namespace CallHistory {
namespace {

constexpr std::size_t longestPhone = 32;

// Another process may be writing the store; waiting a little beats an empty answer.
constexpr int busyTimeoutMilliseconds = 2000;

// A store can hold a query that never ends (ZCALLRECORD as a recursive view, say): it is stopped once it has
// run this long. The real query reads ten rows and takes milliseconds.
constexpr auto longestQuery = std::chrono::seconds(3);
constexpr const char* queryTooLong = "la consulta no terminó en 3 segundos";

// Virtual-machine instructions between looks at the clock.
constexpr int instructionsPerClockCheck = 1000;

constexpr const char* failurePrefix = "No se pudo leer el historial: ";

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

// Only a regular file can be the store. Anything else is denied before SQLite sees it: a FIFO would block
// an ordinary open (ours and SQLite's) until some writer came, and a folder or a device is no database.
// The probe itself never waits: the type is looked at first, and the open does not block.
Access accessAt(const std::optional<std::string>& path) {
    if (!path) return Access::missing;
    struct stat status {};
    if (::stat(path->c_str(), &status) != 0) return errno == ENOENT ? Access::missing : Access::denied;
    if (!S_ISREG(status.st_mode)) return Access::denied;
    const int descriptor = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return errno == ENOENT ? Access::missing : Access::denied;
    // What was opened, in case the path changed since it was looked at.
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    ::close(descriptor);
    return regular ? Access::granted : Access::denied;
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

// Non-zero, which interrupts the statement, once the deadline has passed.
int pastDeadline(void* deadline) {
    const auto& end = *static_cast<const std::chrono::steady_clock::time_point*>(deadline);
    return std::chrono::steady_clock::now() > end ? 1 : 0;
}

struct Calls {
    std::vector<Entry> entries;
    std::optional<std::string> error;
};

// A store that cannot be queried (its tables are not the expected ones, its writer holds it locked past
// the busy timeout, the query runs too long) answers with the calls read before it failed and the reason,
// which also goes to standard error.
Calls recentCalls(sqlite3* database, double since, double until) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(database, recentCallsQuery, -1, &prepared, nullptr);
    const Statement statement(prepared);
    if (result != SQLITE_OK || !statement) {
        const std::string reason = sqlite3_errmsg(database);
        Emit::debug("[history] No se pudo preparar la consulta: " + reason);
        return {{}, failurePrefix + reason};
    }
    sqlite3_bind_double(prepared, 1, since - coreDataEpochOffset);
    sqlite3_bind_double(prepared, 2, until - coreDataEpochOffset);
    auto deadline = std::chrono::steady_clock::now() + longestQuery;
    sqlite3_progress_handler(database, instructionsPerClockCheck, pastDeadline, &deadline);
    Calls calls;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(prepared)) == SQLITE_ROW) {
        if (auto entry = entryOf(prepared)) calls.entries.push_back(std::move(*entry));
    }
    sqlite3_progress_handler(database, 0, nullptr, nullptr);
    if (stepped != SQLITE_DONE) {
        const std::string reason = (stepped & 0xff) == SQLITE_INTERRUPT ? queryTooLong : sqlite3_errmsg(database);
        Emit::debug("[history] La consulta falló: " + reason);
        calls.error = failurePrefix + reason;
    }
    return calls;
}

// A figure JSON can hold, or null: a store can hold infinity, which is no date or length anyone could show,
// but the call itself is still listed with the rest of what is known about it.
nlohmann::json finiteOrNull(double value) {
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

}  // namespace

std::string_view text(Access access) {
    if (access == Access::granted) return "granted";
    return access == Access::denied ? "denied" : "missing";
}

nlohmann::json Entry::json() const {
    // A duration too large to have a fraction (1.7e308, say) is shown as stored: rounding leaves it as it is.
    return {{"phone", phone},
            {"direction", outgoing ? "outbound" : "inbound"},
            {"startedAt", finiteOrNull(startedAt)},
            {"durationSeconds", finiteOrNull(roundToOneDecimal(durationSeconds))}};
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
    auto calls = recentCalls(database.get(), since, until);
    return {Access::granted, std::move(calls.entries), std::move(calls.error)};
}

}  // namespace CallHistory
