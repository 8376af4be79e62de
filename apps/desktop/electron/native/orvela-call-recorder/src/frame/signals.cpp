#include "frame/signals.h"

#include <platform/dispatch.h>

#include <csignal>
#include <vector>

namespace Signals {
namespace {

constexpr int handledSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Keeps the installed sources for the rest of the process.
std::vector<platform::dispatch::SignalSource>& sources() {
    static std::vector<platform::dispatch::SignalSource> installed;
    return installed;
}

}  // namespace

void installExitHandlers(const std::function<void()>& handler) {
    for (const int signal : handledSignals) {
        // Ignored first, so that no arrival takes the default action (ending the process) from here on.
        std::signal(signal, SIG_IGN);
        sources().push_back(platform::dispatch::SignalSource::onMain(signal, handler));
    }
}

}  // namespace Signals
