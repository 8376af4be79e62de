#include "host/iso8601.h"

#include <cstdio>

namespace widget_host {

namespace {

using namespace std::chrono;

// Reads `count` decimal digits at `at`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& at, int count) {
    if (text.size() < at + static_cast<std::size_t>(count)) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i, ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

bool expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// ".250" → 250 ms, any number of digits, read to the microsecond.
microseconds fraction(std::string_view text, std::size_t& at) {
    microseconds value{0};
    microseconds unit{100'000};
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, unit /= 10) value += unit * (text[at] - '0');
    return value;
}

std::optional<minutes> offset(std::string_view text, std::size_t& at) {
    if (expect(text, at, 'Z')) return minutes{0};
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const int sign = text[at++] == '-' ? -1 : 1;
    const auto hour = digits(text, at, 2);
    if (!hour || *hour > 23 || !expect(text, at, ':')) return std::nullopt;
    const auto minute = digits(text, at, 2);
    if (!minute || *minute > 59) return std::nullopt;
    return minutes{sign * (*hour * 60 + *minute)};
}

}  // namespace

std::optional<system_clock::time_point> parseISO8601(std::string_view text) {
    std::size_t at = 0;
    const auto y = digits(text, at, 4);
    const bool dateSeparators = expect(text, at, '-');
    const auto mo = digits(text, at, 2);
    const bool daySeparator = expect(text, at, '-');
    const auto d = digits(text, at, 2);
    const bool timeSeparator = expect(text, at, 'T');
    const auto h = digits(text, at, 2);
    const bool minuteSeparator = expect(text, at, ':');
    const auto mi = digits(text, at, 2);
    const bool secondSeparator = expect(text, at, ':');
    const auto s = digits(text, at, 2);
    if (!y || !mo || !d || !h || !mi || !s || !dateSeparators || !daySeparator || !timeSeparator || !minuteSeparator ||
        !secondSeparator || *h > 23 || *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    if (!date.ok()) return std::nullopt;
    const microseconds subsecond = expect(text, at, '.') ? fraction(text, at) : microseconds{0};
    const auto zone = offset(text, at);
    if (!zone || at != text.size()) return std::nullopt;
    const auto local = sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s) + subsecond;
    return time_point_cast<system_clock::duration>(local - *zone);
}

std::string formatISO8601(system_clock::time_point instant) {
    const auto midnight = floor<days>(instant);
    const year_month_day date(midnight);
    const hh_mm_ss time(floor<milliseconds>(instant - midnight));
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()), static_cast<long>(time.subseconds().count()));
    return text;
}

}  // namespace widget_host
