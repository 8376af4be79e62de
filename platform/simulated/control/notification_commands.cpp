// The notifications area: how the notification centre answers, and the authorisation requests it was
// asked.

#include <array>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include "control/commands.h"
#include "usernotifications/simulated_center.h"

namespace platform::simulated::control {
namespace {

using nlohmann::json;
using usernotifications::UNNotificationSettings;

// Long enough for any test, short enough that a wait of this many seconds has a time to end at.
constexpr double kLongestAnswerSeconds = 1e6;

// `key` is the path to the value, as "request.error.code"; empty for the arguments themselves.
[[noreturn]] void refuse(std::string key, const std::string& expected) {
    if (key.ends_with('.')) key.pop_back();
    throw std::invalid_argument("notificationCenter: " + (key.empty() ? std::string("arguments") : key) + ": " +
                                expected);
}

// Refuses a key the object should not have, so that a misspelt one is found at once.
void onlyKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
    if (!object.is_object()) refuse(where, "an object");
    for (const auto& [key, value] : object.items()) {
        bool expected = false;
        for (const auto name : known) expected = expected || key == name;
        if (!expected) refuse(where + key, "not a key of this object");
    }
}

bool booleanAt(const json& object, const std::string& key, const std::string& where, bool otherwise) {
    if (!object.contains(key)) return otherwise;
    if (!object[key].is_boolean()) refuse(where + key, "true or false");
    return object[key].get<bool>();
}

std::int64_t integerAt(const json& object, const std::string& key, const std::string& where) {
    if (!object.contains(key)) return 0;
    if (!object[key].is_number_integer()) refuse(where + key, "an integer");
    return object[key].get<std::int64_t>();
}

std::string textAt(const json& object, const std::string& key, const std::string& where) {
    if (!object.contains(key)) return "";
    if (!object[key].is_string()) refuse(where + key, "a text");
    return object[key].get<std::string>();
}

// Seconds until an answer: absent, at once; null, never.
AnswerDelay delayAt(const json& object, const std::string& key) {
    if (!object.contains(key)) return std::chrono::nanoseconds::zero();
    const auto& value = object[key];
    if (value.is_null()) return std::nullopt;
    if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= kLongestAnswerSeconds)) {
        refuse(key, "seconds from 0 to 1000000, or null for never");
    }
    return std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>(value.get<double>()));
}

CenterPresence presenceAt(const json& object) {
    const auto presence = object.value("center", json("present"));
    if (presence == "present") return CenterPresence::present;
    if (presence == "absent") return CenterPresence::absent;
    if (presence == "throws") return CenterPresence::throws;
    refuse("center", "\"present\", \"absent\" or \"throws\"");
}

// Absent: the default settings; null: the handler receives none.
std::optional<UNNotificationSettings> settingsAt(const json& object) {
    if (!object.contains("settings")) return UNNotificationSettings{};
    const auto& settings = object["settings"];
    if (settings.is_null()) return std::nullopt;
    onlyKeys(settings, "settings.", {"authorizationStatus", "notificationCenterSetting", "soundSetting"});
    return UNNotificationSettings{
        .authorizationStatus = integerAt(settings, "authorizationStatus", "settings."),
        .notificationCenterSetting = integerAt(settings, "notificationCenterSetting", "settings."),
        .soundSetting = integerAt(settings, "soundSetting", "settings."),
    };
}

std::optional<foundation::NSError> errorAt(const json& request) {
    if (!request.contains("error") || request["error"].is_null()) return std::nullopt;
    const auto& error = request["error"];
    onlyKeys(error, "request.error.", {"domain", "code", "description"});
    return foundation::NSError{
        .domain = textAt(error, "domain", "request.error."),
        .code = integerAt(error, "code", "request.error."),
        .localizedDescription = textAt(error, "description", "request.error."),
    };
}

// run('notificationCenter', {...}): how the centre answers from now on; every key left out takes its
// default, whatever an earlier call set.
json notificationCenter(const json& arguments) {
    const auto& given = arguments.is_null() ? json::object() : arguments;
    onlyKeys(given, "",
             {"center", "settings", "settingsAfter", "settingsThrows", "request", "requestAfter", "requestThrows"});
    const auto request = given.contains("request") && !given["request"].is_null() ? given["request"] : json::object();
    onlyKeys(request, "request.", {"granted", "error"});
    setCenterBehaviour(CenterBehaviour{
        .presence = presenceAt(given),
        .settings = settingsAt(given),
        .settingsAfter = delayAt(given, "settingsAfter"),
        .settingsThrows = booleanAt(given, "settingsThrows", "", false),
        .granted = booleanAt(request, "granted", "request.", true),
        .requestError = errorAt(request),
        .requestAfter = delayAt(given, "requestAfter"),
        .requestThrows = booleanAt(given, "requestThrows", "", false),
    });
    return nullptr;
}

// run('authorizationRequests'): [{options, answered}] for every request since the start or the last reset.
json requestsAsked(const json& /*arguments*/) {
    auto answer = json::array();
    for (const auto& request : authorizationRequests()) {
        answer.push_back({{"options", request->options}, {"answered", request->answered.load()}});
    }
    return answer;
}

constexpr std::array kCommands{
    Command{"notificationCenter", notificationCenter},
    Command{"authorizationRequests", requestsAsked},
};

}  // namespace

Area notificationsArea() {
    return {kCommands, resetNotificationCenter};
}

}  // namespace platform::simulated::control
