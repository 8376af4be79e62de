#pragma once

// The test-only control of the simulated desktop: what a test sets up around the Node-API modules (the
// application's windows and active state, the status item, other applications and their windows, the
// notification centre, the haptic performer) and reads back after calling them. Only the control module
// uses it; no product code does.

#include <string>
#include <string_view>

namespace platform::simulated::control {

// Runs one command. `arguments` and the answer are JSON texts. Throws std::invalid_argument, with a
// message for the test's report, for an unknown command or arguments it cannot take.
std::string run(std::string_view command, std::string_view arguments);

}  // namespace platform::simulated::control
