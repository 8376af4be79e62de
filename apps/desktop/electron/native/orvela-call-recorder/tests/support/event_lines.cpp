#include "event_lines.h"

#include <sstream>

std::vector<nlohmann::json> parseEvents(const std::string& output) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& events, const std::string& name) {
    std::vector<nlohmann::json> named;
    for (const auto& event : events) {
        if (event.value("event", "") == name) named.push_back(event);
    }
    return named;
}
