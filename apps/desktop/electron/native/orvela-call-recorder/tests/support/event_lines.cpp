#include "event_lines.h"

#include <sstream>
#include <stdexcept>

#include "json_schema.h"

namespace {

const JsonSchema& eventSchema() {
    static const auto schema = JsonSchema::load(RECORDER_EVENTS_SCHEMA);
    return schema;
}

}  // namespace

std::vector<nlohmann::json> parseJsonLines(const std::string& output) {
    std::vector<nlohmann::json> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<nlohmann::json> parseEvents(const std::string& output) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded()) throw std::runtime_error("an event line that is not JSON: " + line);
        if (const auto problem = eventSchema().problem(event))
            throw std::runtime_error("an event line that breaks the event schema (" + *problem + "): " + line);
        events.push_back(std::move(event));
    }
    return events;
}

nlohmann::json parseEvent(const std::string& output) {
    auto events = parseEvents(output);
    if (events.size() != 1)
        throw std::runtime_error("expected one event, got " + std::to_string(events.size()) + ": " + output);
    return std::move(events.front());
}

std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& events, const std::string& name) {
    std::vector<nlohmann::json> named;
    for (const auto& event : events) {
        if (event.value("event", "") == name) named.push_back(event);
    }
    return named;
}
