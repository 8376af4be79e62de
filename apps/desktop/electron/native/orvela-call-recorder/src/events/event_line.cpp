#include "events/event_line.h"

#include <ctime>

namespace EventLine {
namespace {

// A solidus can only stand inside a text (keys included) in JSON output, so every one of them is escaped.
std::string escapeSolidus(const std::string& json) {
    std::string escaped;
    escaped.reserve(json.size() + 8);
    for (const char c : json) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::string compose(std::string_view name, Payload payload, std::chrono::system_clock::time_point now) {
    payload["event"] = name;
    payload["ts"] = timestamp(now);
    const nlohmann::json line(std::move(payload));
    // Objects are ordered maps, so keys come out sorted at every level. A text that is not valid UTF-8
    // keeps its valid parts, with U+FFFD in place of each broken sequence. A number that is infinite or
    // not a number is written as null, as nlohmann::json documents for dump(): the event still goes out.
    auto text = escapeSolidus(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    text += '\n';
    return text;
}

std::string timestamp(std::chrono::system_clock::time_point instant) {
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(instant);
    const auto seconds = std::chrono::floor<std::chrono::seconds>(milliseconds);
    const std::time_t time = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>((milliseconds - seconds).count()));
    return text;
}

}  // namespace EventLine
