#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A calendar day as year, month (1 to 12 when it names a real month) and day of the month. Each part may
// be missing, and none is range-checked: a day read from a snapshot is taken as it was written.
struct ComponentesDeDia {
    std::optional<std::int64_t> year;
    std::optional<std::int64_t> month;
    std::optional<std::int64_t> day;

    bool operator==(const ComponentesDeDia&) const = default;
};

// The day an all-day item names, such as "2026-03-09" or "2026-3-9": the text is cut at every "-", the
// pieces that are decimal integers (ASCII digits, an optional leading "+", within 64 bits) are kept in
// order, the others skipped. Exactly three integers make the year, the month and the day; any other count
// makes nothing.
std::optional<ComponentesDeDia> componentesDeDia(std::string_view texto);
