#include "world_fields.h"

#include <limits>
#include <stdexcept>

namespace platform::simulated {
namespace {

template <typename Integer>
std::optional<Integer> integerIn(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) return std::nullopt;
        return static_cast<Integer>(number);
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<Integer>::min() || number > std::numeric_limits<Integer>::max()) {
        return std::nullopt;
    }
    return static_cast<Integer>(number);
}

}  // namespace

WorldFields::WorldFields(const nlohmann::json& object, std::string path, std::initializer_list<std::string_view> known)
    : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw std::runtime_error(path_ + ": expected an object");
    for (const auto& [key, value] : object_.items()) {
        bool isKnown = false;
        for (const auto name : known) isKnown = isKnown || name == key;
        if (!isKnown) throw std::runtime_error(pathOf(key) + ": unknown key");
    }
}

bool WorldFields::has(std::string_view key) const {
    const auto found = object_.find(key);
    return found != object_.end() && !found->is_null();
}

const nlohmann::json& WorldFields::raw(std::string_view key) const {
    static const nlohmann::json null;
    const auto found = object_.find(key);
    return found == object_.end() ? null : *found;
}

std::string WorldFields::pathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void WorldFields::refuse(std::string_view key, std::string_view expected) const {
    throw std::runtime_error(pathOf(key) + ": expected " + std::string(expected));
}

std::optional<std::string> WorldFields::text(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    if (!raw(key).is_string()) refuse(key, "a text");
    return raw(key).get<std::string>();
}

std::optional<bool> WorldFields::boolean(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    if (!raw(key).is_boolean()) refuse(key, "true or false");
    return raw(key).get<bool>();
}

std::optional<double> WorldFields::number(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    if (!raw(key).is_number()) refuse(key, "a number");
    return raw(key).get<double>();
}

std::optional<std::int32_t> WorldFields::int32(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    const auto value = integerIn<std::int32_t>(raw(key));
    if (!value) refuse(key, "a signed 32-bit integer");
    return value;
}

std::optional<std::int64_t> WorldFields::int64(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    const auto value = integerIn<std::int64_t>(raw(key));
    if (!value) refuse(key, "a signed 64-bit integer");
    return value;
}

std::optional<std::uint32_t> WorldFields::uint32(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    const auto value = integerIn<std::uint32_t>(raw(key));
    if (!value) refuse(key, "an unsigned 32-bit integer");
    return value;
}

std::optional<std::vector<std::uint32_t>> WorldFields::uint32List(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    if (!raw(key).is_array()) refuse(key, "a list of channel counts");
    std::vector<std::uint32_t> values;
    for (const auto& entry : raw(key)) {
        const auto value = integerIn<std::uint32_t>(entry);
        if (!value) refuse(key, "a list of channel counts");
        values.push_back(*value);
    }
    return values;
}

std::uint32_t WorldFields::requiredUint32(std::string_view key) const {
    const auto value = uint32(key);
    if (!value) refuse(key, "an unsigned 32-bit integer");
    return *value;
}

double WorldFields::requiredNumber(std::string_view key) const {
    const auto value = number(key);
    if (!value) refuse(key, "a number");
    return *value;
}

}  // namespace platform::simulated
