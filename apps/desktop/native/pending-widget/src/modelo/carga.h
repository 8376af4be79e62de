#pragma once

// The snapshot the desktop application writes for the widget, as decoded: plain values, owned whole by
// the `Carga`, in the order of the file's keys. Only the decoder makes them; nothing encodes them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A point in time, to the microsecond: finer than any snapshot writes, and years far beyond any calendar
// a snapshot may name.
using Instante = std::chrono::sys_time<std::chrono::microseconds>;

struct Veredicto {
    std::vector<std::string> knows;
    std::int64_t overdue = 0;
    std::int64_t unread = 0;
    std::int64_t meetingsLeft = 0;
    std::optional<Instante> meetingAt;
    std::optional<Instante> meetingEndAt;
    std::optional<std::string> meetingTitle;
    std::optional<std::int64_t> pending;
};

struct Elemento {
    std::string id;
    std::string title;
    std::optional<std::string> family;
    std::optional<std::string> statusLabel;
    std::optional<std::string> reason;
    std::optional<std::string> context;
    std::optional<std::string> supportText;
    std::optional<Instante> referenceAt;
    std::optional<std::string> referenceDay;
    std::optional<bool> dateOnly;
    std::optional<std::int64_t> utcOffsetMinutes;
    std::optional<std::string> clock;
    std::optional<Instante> endAt;
    std::optional<std::string> group;
    std::optional<std::string> href;
};

struct Carga {
    std::int64_t schemaVersion = 0;
    Instante generatedAt;
    Instante expiresAt;
    std::optional<std::string> urlScheme;
    std::string state;
    std::optional<Veredicto> verdict;
    std::vector<Elemento> items;
    std::optional<std::int64_t> more;
};
