#include "cli/arguments.h"

#include <algorithm>

std::optional<std::string> Arguments::value(std::string_view key) {
    const auto found = std::find(entries_.begin(), entries_.end(), key);
    if (found == entries_.end() || std::next(found) == entries_.end()) return std::nullopt;
    std::string result = std::move(*std::next(found));
    entries_.erase(found, std::next(found, 2));
    return result;
}

std::vector<std::string> Arguments::values(std::string_view key) {
    std::vector<std::string> results;
    while (auto next = value(key)) results.push_back(std::move(*next));
    return results;
}

bool Arguments::contains(std::string_view option) const {
    return std::find(entries_.begin(), entries_.end(), option) != entries_.end();
}

void Arguments::strip(std::string_view option) {
    std::erase(entries_, option);
}
