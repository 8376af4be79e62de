#pragma once

#include <platform/dispatch.h>

#include <string_view>

namespace platform::dispatch::simulated {

// Prepares a queue thread: asynchronous signals are blocked (they are for the main thread and the signal
// sources, never for a queue's work), it gets the scheduling weight of its quality of service and a name
// for debuggers.
// Linux lets a thread lower its own priority but not raise it, so the urgent qualities run at the
// normal priority and only utility and background work is made to yield.
void applyToCurrentThread(QualityOfService quality, std::string_view label);

// Blocks every asynchronous signal on the calling thread: a platform thread never takes one.
void blockAsynchronousSignals();

}  // namespace platform::dispatch::simulated
