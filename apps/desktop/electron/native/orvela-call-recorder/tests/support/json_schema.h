#pragma once

// A strict validator for the part of JSON Schema (draft 2020-12) that the recorder's event schema uses:
// type, const, enum, pattern, properties, required, additionalProperties, items, maxItems, oneOf and
// local "$ref"s into "$defs". A schema that uses any other keyword is refused when it is loaded, so that
// no rule of it can be silently ignored.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

class JsonSchema {
public:
    // Throws std::invalid_argument naming the first keyword it does not know, or a "$ref" it cannot follow.
    explicit JsonSchema(nlohmann::json schema);

    static JsonSchema load(const std::filesystem::path& file);

    // Nothing when `instance` is valid, else what is wrong and where ("/processes/0/pid: ...").
    std::optional<std::string> problem(const nlohmann::json& instance) const;

private:
    std::optional<std::string> check(const nlohmann::json& rule, const nlohmann::json& instance,
                                     const std::string& where) const;
    std::optional<std::string> checkObject(const nlohmann::json& rule, const nlohmann::json& instance,
                                           const std::string& where) const;
    std::optional<std::string> checkOneOf(const nlohmann::json& alternatives, const nlohmann::json& instance,
                                          const std::string& where) const;
    const nlohmann::json& resolve(const nlohmann::json& rule) const;
    void checkKeywords(const nlohmann::json& rule) const;

    nlohmann::json schema_;
};
