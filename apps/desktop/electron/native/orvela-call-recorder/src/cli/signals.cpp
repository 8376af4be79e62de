#include "cli/signals.h"

#include <platform/dispatch.h>

#include <pthread.h>
#include <signal.h>

#include <vector>

namespace Signals {
namespace {

constexpr int handledSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Keeps the installed sources for the rest of the process.
std::vector<platform::dispatch::SignalSource>& sources() {
    static std::vector<platform::dispatch::SignalSource> installed;
    return installed;
}

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : handledSignals) sigaddset(&signals, signal);
    return signals;
}

}  // namespace

void holdStopSignals() {
    const auto signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void releaseStopSignals() {
    const auto signals = stopSignals();
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

void installExitHandlers(const std::function<void()>& handler) {
    // The signals stay held (blocked in every thread since start-up), so none can take its default action
    // and each is read by its source. They are not set to "ignored": that would discard one already
    // pending, and a stop sent in the first milliseconds would be lost.
    for (const int signal : handledSignals) {
        sources().push_back(platform::dispatch::SignalSource::onMain(signal, handler));
    }
}

}  // namespace Signals
