// The notifications area: how the notification centre answers, and the authorisation requests it was
// asked.

#include <array>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "control/argument_mistakes.h"
#include "control/commands.h"
#include "usernotifications/simulated_center.h"
#include "world/world_fields.h"

namespace platform::simulated::control {
namespace {

using nlohmann::json;
using usernotifications::UNNotificationSettings;

// Long enough for any test, short enough that a wait of this many seconds has a time to end at.
constexpr double kLongestAnswerSeconds = 1e6;

// Seconds until an answer: absent, at once; null, never.
AnswerDelay delayAt(const json& arguments, const WorldFields& fields, std::string_view key) {
    if (!arguments.contains(key)) return std::chrono::nanoseconds::zero();
    const auto seconds = fields.number(key);
    if (!seconds) return std::nullopt;
    if (!(*seconds >= 0 && *seconds <= kLongestAnswerSeconds)) {
        throw std::runtime_error(fields.pathOf(key) + ": expected seconds from 0 to 1000000, or null for never");
    }
    return std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>(*seconds));
}

CenterPresence presenceAt(const WorldFields& fields) {
    const auto presence = fields.text("center").value_or("present");
    if (presence == "present") return CenterPresence::present;
    if (presence == "absent") return CenterPresence::absent;
    if (presence == "throws") return CenterPresence::throws;
    throw std::runtime_error(fields.pathOf("center") + ": expected \"present\", \"absent\" or \"throws\"");
}

// Absent: the default settings; null: the handler receives none.
std::optional<UNNotificationSettings> settingsAt(const json& arguments, const WorldFields& fields) {
    if (!arguments.contains("settings")) return UNNotificationSettings{};
    if (!fields.has("settings")) return std::nullopt;
    const WorldFields settings(fields.raw("settings"), fields.pathOf("settings"),
                               {"authorizationStatus", "notificationCenterSetting", "soundSetting"});
    return UNNotificationSettings{
        .authorizationStatus = settings.int64("authorizationStatus").value_or(0),
        .notificationCenterSetting = settings.int64("notificationCenterSetting").value_or(0),
        .soundSetting = settings.int64("soundSetting").value_or(0),
    };
}

std::optional<foundation::NSError> errorAt(const WorldFields& request) {
    if (!request.has("error")) return std::nullopt;
    const WorldFields error(request.raw("error"), request.pathOf("error"), {"domain", "code", "description"});
    return foundation::NSError{
        .domain = error.text("domain").value_or(""),
        .code = error.int64("code").value_or(0),
        .localizedDescription = error.text("description").value_or(""),
    };
}

// run('notificationCenter', {...}): how the centre answers from now on; every key left out takes its
// default, whatever an earlier call set.
json notificationCenter(const json& arguments) {
    const auto& given = arguments.is_null() ? json::object() : arguments;
    const WorldFields fields(
        given, "notificationCenter",
        {"center", "settings", "settingsAfter", "settingsThrows", "request", "requestAfter", "requestThrows"});
    const auto noRequest = json::object();
    const WorldFields request(fields.has("request") ? fields.raw("request") : noRequest, fields.pathOf("request"),
                              {"granted", "error"});
    setCenterBehaviour(CenterBehaviour{
        .presence = presenceAt(fields),
        .settings = settingsAt(given, fields),
        .settingsAfter = delayAt(given, fields, "settingsAfter"),
        .settingsThrows = fields.boolean("settingsThrows").value_or(false),
        .granted = request.boolean("granted").value_or(true),
        .requestError = errorAt(request),
        .requestAfter = delayAt(given, fields, "requestAfter"),
        .requestThrows = fields.boolean("requestThrows").value_or(false),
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
    Command{"notificationCenter", refusingMistakes<notificationCenter>},
    Command{"authorizationRequests", requestsAsked},
};

}  // namespace

Area notificationsArea() {
    return {kCommands, resetNotificationCenter};
}

}  // namespace platform::simulated::control
