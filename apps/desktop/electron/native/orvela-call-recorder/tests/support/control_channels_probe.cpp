// A small program that reports what reaches the main queue through the control channels: each standard-
// input command as a "line" event and each handled signal as a "signal" event. It ends on "stop" and on
// the first signal.

#include <platform/dispatch.h>

#include <unistd.h>

#include "cli/signals.h"
#include "cli/stdin_commands.h"
#include "events/emit.h"

namespace {

bool onMainThread() {
    return gettid() == getpid();
}

}  // namespace

int main() {
    Signals::installExitHandlers([] {
        Emit::event("signal", {{"mainThread", onMainThread()}});
        Emit::exit(0);
    });
    Stdin::listen([](const std::string& command) {
        Emit::event("line", {{"text", command}, {"mainThread", onMainThread()}});
        if (command == "stop") Emit::exit(0);
    });
    Emit::event("ready");
    platform::dispatch::runMain();
}
