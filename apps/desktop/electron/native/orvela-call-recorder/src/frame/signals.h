#pragma once

// SIGINT, SIGTERM and SIGHUP as an orderly stop.

#include <functional>

namespace Signals {

// From here on each of the three signals runs `handler` on the main queue instead of ending the process;
// arrivals during a run of the handler run it again later. Installed once per run, never removed.
void installExitHandlers(const std::function<void()>& handler);

}  // namespace Signals
