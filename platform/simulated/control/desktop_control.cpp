#include "control/desktop_control.h"

#include <array>
#include <stdexcept>

#include "control/commands.h"

namespace platform::simulated::control {
namespace {

std::array<Area, 4> areas() {
    return {windowsArea(), activationArea(), notificationsArea(), hapticsArea()};
}

nlohmann::json parseArguments(std::string_view arguments) {
    auto parsed = nlohmann::json::parse(arguments, nullptr, false);
    if (parsed.is_discarded()) throw std::invalid_argument("control arguments are not JSON");
    return parsed;
}

}  // namespace

std::string run(std::string_view command, std::string_view arguments) {
    const auto all = areas();
    if (command == "reset") {
        for (const auto& area : all) area.reset();
        return "null";
    }
    for (const auto& area : all) {
        for (const auto& entry : area.commands) {
            if (entry.name == command) return entry.handler(parseArguments(arguments)).dump();
        }
    }
    throw std::invalid_argument("no control command \"" + std::string(command) + "\"");
}

}  // namespace platform::simulated::control
