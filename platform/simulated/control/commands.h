#pragma once

// The control commands, by area of the simulated desktop. Each area owns its commands and a reset that
// puts its part of the desktop back as a freshly started process finds it.

#include <nlohmann/json.hpp>

#include <span>
#include <string_view>

namespace platform::simulated::control {

struct Command {
    std::string_view name;
    // Takes the command's arguments; answers what the test reads back (null when nothing). Throws
    // std::invalid_argument for arguments it cannot take.
    nlohmann::json (*handler)(const nlohmann::json& arguments);
};

struct Area {
    std::span<const Command> commands;
    void (*reset)();
};

Area windowsArea();        // the application, its windows, views and status item
Area activationArea();     // other applications, the on-screen window list, activation requests
Area notificationsArea();  // the notification centre
Area hapticsArea();        // the haptic performer

}  // namespace platform::simulated::control
