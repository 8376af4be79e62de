#pragma once

// The options of one run: the program's arguments after the command word. Readers consume what they
// read, so an option that was read is gone when the next one is looked for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Arguments {
public:
    explicit Arguments(std::vector<std::string> entries) : entries_(std::move(entries)) {}

    // The entry after the first one equal to `key`, whatever it looks like; both are removed. Absent, with
    // nothing removed, when the key is missing or is the last entry.
    std::optional<std::string> value(std::string_view key);

    // Every value of a repeated key, in order; every pair is removed.
    std::vector<std::string> values(std::string_view key);

    // Whether an entry equals the option exactly.
    bool contains(std::string_view option) const;

    // Removes every entry equal to the option; the others keep their order.
    void strip(std::string_view option);

    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};
