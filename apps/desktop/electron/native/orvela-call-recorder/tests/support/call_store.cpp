#include "call_store.h"

#include <sqlite3.h>

#include <stdexcept>

void makeStore(const std::filesystem::path& store, const std::string& sql) {
    std::filesystem::create_directories(store.parent_path());
    sqlite3* database = nullptr;
    const bool made = sqlite3_open(store.c_str(), &database) == SQLITE_OK &&
                      sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(database);
    if (!made) throw std::runtime_error("cannot make the store: " + sql);
}

void makeCallStore(const std::filesystem::path& store, const std::vector<std::string>& rows) {
    std::string sql =
        "CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, ZADDRESS, ZORIGINATED INTEGER, ZDATE TIMESTAMP, "
        "ZDURATION FLOAT, ZSERVICE_PROVIDER VARCHAR);";
    for (const auto& row : rows) {
        sql +=
            "INSERT INTO ZCALLRECORD (ZADDRESS, ZORIGINATED, ZDATE, ZDURATION, ZSERVICE_PROVIDER) VALUES " + row + ";";
    }
    makeStore(store, sql);
}

StoreLock::StoreLock(const std::filesystem::path& store) {
    const bool locked = sqlite3_open(store.c_str(), &database_) == SQLITE_OK &&
                        sqlite3_exec(database_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!locked) {
        sqlite3_close(database_);
        throw std::runtime_error("cannot lock the store: " + store.string());
    }
}

StoreLock::~StoreLock() {
    release();
}

void StoreLock::release() {
    if (database_ == nullptr) return;
    sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(database_);
    database_ = nullptr;
}
