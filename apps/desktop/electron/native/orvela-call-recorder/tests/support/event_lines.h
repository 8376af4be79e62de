#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The events of a program's standard output, one JSON object per line.
std::vector<nlohmann::json> parseEvents(const std::string& output);

// The events named `name`, in order.
std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& events, const std::string& name);
