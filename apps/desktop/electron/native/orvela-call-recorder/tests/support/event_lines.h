#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The events of the recorder's standard output, one JSON object per line, each checked against the
// recorder's event schema: a line that is not JSON or breaks the schema throws std::runtime_error naming
// the line and what is wrong with it.
std::vector<nlohmann::json> parseEvents(const std::string& output);

// The one event of a one-shot command's output, checked as parseEvents checks it.
nlohmann::json parseEvent(const std::string& output);

// The JSON lines of a program that is not the recorder (a test's own probe), unchecked.
std::vector<nlohmann::json> parseJsonLines(const std::string& output);

// The events named `name`, in order.
std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& events, const std::string& name);
