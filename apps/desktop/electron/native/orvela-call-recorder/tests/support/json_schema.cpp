#include "json_schema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 16> knownKeywords = {
    "$schema", "$defs",    "$ref",    "title",    "description", "type",
    "const",   "enum",     "pattern", "required", "properties",  "additionalProperties",
    "items",   "maxItems", "oneOf",   "$comment"};

// Where in the instance, as a JSON pointer.
std::string place(const std::string& where) {
    return where.empty() ? "/" : where;
}

bool hasType(const json& instance, const std::string& type) {
    if (type == "null") return instance.is_null();
    if (type == "boolean") return instance.is_boolean();
    if (type == "string") return instance.is_string();
    if (type == "object") return instance.is_object();
    if (type == "array") return instance.is_array();
    if (type == "number") return instance.is_number();
    // As JSON Schema counts them, 2.0 is an integer as much as 2 is.
    if (type == "integer") {
        return instance.is_number_integer() ||
               (instance.is_number_float() && std::trunc(instance.get<double>()) == instance.get<double>());
    }
    throw std::invalid_argument("unknown type " + type);
}

std::optional<std::string> checkType(const json& allowed, const json& instance, const std::string& where) {
    const auto types = allowed.is_array() ? allowed : json::array({allowed});
    for (const auto& type : types) {
        if (hasType(instance, type.get<std::string>())) return std::nullopt;
    }
    return place(where) + ": " + instance.dump() + " is not of type " + allowed.dump();
}

// A property whose "const" tells the alternatives apart, when they all have one: "event" for the events.
std::optional<std::string> discriminator(const std::vector<const json*>& alternatives) {
    const auto properties = alternatives.front()->value("properties", json::object());
    for (const auto& [name, property] : properties.items()) {
        if (!property.contains("const")) continue;
        const bool shared = std::all_of(alternatives.begin(), alternatives.end(), [&name = name](const json* rule) {
            return rule->contains("properties") && (*rule)["properties"].contains(name) &&
                   (*rule)["properties"][name].contains("const");
        });
        if (shared) return name;
    }
    return std::nullopt;
}

}  // namespace

JsonSchema::JsonSchema(json schema) : schema_(std::move(schema)) {
    checkKeywords(schema_);
}

JsonSchema JsonSchema::load(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw std::invalid_argument("cannot read the schema " + file.string());
    return JsonSchema(json::parse(stream));
}

void JsonSchema::checkKeywords(const json& rule) const {
    if (!rule.is_object()) throw std::invalid_argument("a schema must be an object: " + rule.dump());
    for (const auto& [keyword, value] : rule.items()) {
        if (std::find(knownKeywords.begin(), knownKeywords.end(), keyword) == knownKeywords.end())
            throw std::invalid_argument("unsupported schema keyword " + keyword);
        if (keyword == "$ref") resolve(rule);
        if (keyword == "additionalProperties" && value != false)
            throw std::invalid_argument("additionalProperties must be false");
    }
    for (const char* nested : {"$defs", "properties"}) {
        if (rule.contains(nested))
            for (const auto& entry : rule[nested]) checkKeywords(entry);
    }
    if (rule.contains("items")) checkKeywords(rule["items"]);
    if (rule.contains("oneOf"))
        for (const auto& alternative : rule["oneOf"]) checkKeywords(alternative);
}

const json& JsonSchema::resolve(const json& rule) const {
    if (!rule.contains("$ref")) return rule;
    const auto reference = rule["$ref"].get<std::string>();
    constexpr std::string_view local = "#/$defs/";
    if (!reference.starts_with(local) || !schema_.contains("$defs") ||
        !schema_["$defs"].contains(reference.substr(local.size())))
        throw std::invalid_argument("cannot follow $ref " + reference);
    return schema_["$defs"][reference.substr(local.size())];
}

std::optional<std::string> JsonSchema::problem(const json& instance) const {
    return check(schema_, instance, "");
}

std::optional<std::string> JsonSchema::check(const json& ruleOrReference, const json& instance,
                                             const std::string& where) const {
    const auto& rule = resolve(ruleOrReference);
    if (rule.contains("type"))
        if (auto problem = checkType(rule["type"], instance, where)) return problem;
    if (rule.contains("const") && instance != rule["const"])
        return place(where) + ": " + instance.dump() + " is not " + rule["const"].dump();
    if (rule.contains("enum") && std::find(rule["enum"].begin(), rule["enum"].end(), instance) == rule["enum"].end())
        return place(where) + ": " + instance.dump() + " is none of " + rule["enum"].dump();
    if (rule.contains("pattern") && instance.is_string() &&
        !std::regex_search(instance.get<std::string>(), std::regex(rule["pattern"].get<std::string>())))
        return place(where) + ": " + instance.dump() + " does not match " + rule["pattern"].dump();
    if (instance.is_object())
        if (auto problem = checkObject(rule, instance, where)) return problem;
    if (instance.is_array()) {
        if (rule.contains("maxItems") && instance.size() > rule["maxItems"].get<std::size_t>())
            return place(where) + ": more than " + rule["maxItems"].dump() + " items";
        if (rule.contains("items")) {
            for (std::size_t i = 0; i < instance.size(); ++i)
                if (auto problem = check(rule["items"], instance[i], where + "/" + std::to_string(i))) return problem;
        }
    }
    if (rule.contains("oneOf")) return checkOneOf(rule["oneOf"], instance, where);
    return std::nullopt;
}

std::optional<std::string> JsonSchema::checkObject(const json& rule, const json& instance,
                                                   const std::string& where) const {
    for (const auto& name : rule.value("required", json::array())) {
        if (!instance.contains(name)) return place(where) + ": \"" + name.get<std::string>() + "\" is missing";
    }
    const auto properties = rule.value("properties", json::object());
    for (const auto& [name, value] : instance.items()) {
        if (properties.contains(name)) {
            if (auto problem = check(properties[name], value, where + "/" + name)) return problem;
        } else if (rule.contains("additionalProperties")) {
            return place(where) + ": \"" + name + "\" is not allowed";
        }
    }
    return std::nullopt;
}

// Exactly one alternative must hold. When the alternatives are told apart by a constant property, only
// those whose constant the instance has are tried, so that a failure names what is wrong with the event
// it is rather than with every other event.
std::optional<std::string> JsonSchema::checkOneOf(const json& alternatives, const json& instance,
                                                  const std::string& where) const {
    std::vector<const json*> candidates;
    for (const auto& alternative : alternatives) candidates.push_back(&resolve(alternative));
    if (const auto name = discriminator(candidates); name && instance.is_object()) {
        const auto value = instance.value(*name, json());
        std::erase_if(candidates, [&](const json* rule) { return (*rule)["properties"][*name]["const"] != value; });
        if (candidates.empty()) return place(where) + ": no alternative has \"" + *name + "\" " + value.dump();
    }
    std::vector<std::string> problems;
    for (const auto* candidate : candidates) {
        if (auto problem = check(*candidate, instance, where)) problems.push_back(*problem);
    }
    const auto holding = candidates.size() - problems.size();
    if (holding == 1) return std::nullopt;
    if (holding > 1) return place(where) + ": " + std::to_string(holding) + " alternatives hold, not exactly one";
    std::string all = problems.front();
    for (std::size_t i = 1; i < problems.size(); ++i) all += "; or " + problems[i];
    return all;
}
