// The haptics area: whether the haptic performer refuses requests, and what it played.

#include <stdexcept>

#include "appkit/haptic_performer.h"
#include "control/argument_mistakes.h"
#include "control/commands.h"
#include "world/world_fields.h"

namespace platform::simulated::control {
namespace {

using nlohmann::json;

// {throws: true} makes every request raise, as a system that refuses it does; false plays them again.
json haptics(const json& arguments) {
    const WorldFields fields(arguments, "haptics", {"throws"});
    const auto throws = fields.boolean("throws");
    if (!throws) throw std::runtime_error("haptics.throws: expected true or false");
    HapticPerformer::defaultPerformer().setRefusesRequests(*throws);
    return nullptr;
}

// What the performer played, oldest first, as the system's values of the pattern and the performance time.
json hapticLog(const json& /*arguments*/) {
    auto log = json::array();
    for (const auto& performance : HapticPerformer::defaultPerformer().performances()) {
        log.push_back({{"pattern", static_cast<std::int64_t>(performance.pattern)},
                       {"performanceTime", static_cast<std::uint64_t>(performance.performanceTime)}});
    }
    return log;
}

constexpr Command commands[] = {
    {"haptics", refusingMistakes<haptics>},
    {"hapticLog", hapticLog},
};

}  // namespace

Area hapticsArea() {
    return {commands, [] { HapticPerformer::defaultPerformer().reset(); }};
}

}  // namespace platform::simulated::control
