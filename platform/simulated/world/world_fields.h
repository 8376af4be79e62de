#pragma once

// Typed access to one object of the world document, with errors that name the key's full path.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::simulated {

class WorldFields {
public:
    // Refuses a value that is not an object, or that holds a key outside `known` (most likely a typo).
    WorldFields(const nlohmann::json& object, std::string path, std::initializer_list<std::string_view> known);

    bool has(std::string_view key) const;  // present and not null
    const nlohmann::json& raw(std::string_view key) const;
    std::string pathOf(std::string_view key) const;

    // Absent or null gives nothing; a value of the wrong type is an error.
    std::optional<std::string> text(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<std::int32_t> int32(std::string_view key) const;
    std::optional<std::int64_t> int64(std::string_view key) const;
    std::optional<std::uint32_t> uint32(std::string_view key) const;
    std::optional<std::vector<std::uint32_t>> uint32List(std::string_view key) const;

    // Present and of the right type, or an error.
    std::uint32_t requiredUint32(std::string_view key) const;
    double requiredNumber(std::string_view key) const;

private:
    [[noreturn]] void refuse(std::string_view key, std::string_view expected) const;

    const nlohmann::json& object_;
    std::string path_;
};

}  // namespace platform::simulated
