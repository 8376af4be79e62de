#pragma once

// Call-history stores for tests: small SQLite files with the system store's call table.

#include <filesystem>
#include <string>
#include <vector>

// A database at `store` (its folders made) holding what `sql` creates. Throws when it cannot be made.
void makeStore(const std::filesystem::path& store, const std::string& sql);

// The call table with one row per entry, each "(ZADDRESS, ZORIGINATED, ZDATE, ZDURATION, ZSERVICE_PROVIDER)".
void makeCallStore(const std::filesystem::path& store, const std::vector<std::string>& rows);

struct sqlite3;

// An exclusive transaction on a store, held as its writer holds one while it changes the store: no other
// connection, in this process or another, can read it until the lock is released (or the object ends).
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& store);  // throws when the lock cannot be taken
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    void release();

private:
    sqlite3* database_ = nullptr;
};
