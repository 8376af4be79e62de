#pragma once

// Call-history stores for tests: small SQLite files with the system store's call table.

#include <filesystem>
#include <string>
#include <vector>

// A database at `store` (its folders made) holding what `sql` creates. Throws when it cannot be made.
void makeStore(const std::filesystem::path& store, const std::string& sql);

// The call table with one row per entry, each "(ZADDRESS, ZORIGINATED, ZDATE, ZDURATION, ZSERVICE_PROVIDER)".
void makeCallStore(const std::filesystem::path& store, const std::vector<std::string>& rows);
