#pragma once

// SIGINT, SIGTERM and SIGHUP as an orderly stop.

#include <functional>

namespace Signals {

// Blocks the three stop signals in the calling thread. Called first thing in `main`, before any thread
// exists, so that every thread inherits the block: an arrival then waits, pending, for the handlers of a
// long-running command instead of being taken, and lost, by a thread that is still starting.
void holdStopSignals();

// Gives the stop signals their default effect again (ending the process), including one that arrived
// while they were held. For the commands that install no handlers.
void releaseStopSignals();

// From here on each of the three signals runs `handler` on the main queue instead of ending the process;
// arrivals during a run of the handler run it again later, and one held since start-up runs it once the
// main queue runs. Installed once per run, never removed.
void installExitHandlers(const std::function<void()>& handler);

}  // namespace Signals
