#include "main_loop.h"

#include <platform/dispatch.h>

#include <unistd.h>

#include <asio/executor_work_guard.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::dispatch {

asio::io_context& simulated::mainContext() {
    static auto* const context = new asio::io_context(1);
    return *context;
}

bool simulated::onMainThread() {
    return gettid() == getpid();
}

void simulated::runForever(asio::io_context& context, std::string_view label) {
    // The guard keeps run() from returning when the loop has nothing to do.
    const auto keepRunning = asio::make_work_guard(context);  // NOLINT(clang-analyzer-deadcode.DeadStores)
    context.run();
    // run() only returns when the loop is stopped, and nothing stops it.
    std::fprintf(stderr, "dispatch: the loop of queue \"%s\" stopped\n", std::string(label).c_str());
    std::abort();
}

void runMain() {
    if (!simulated::onMainThread()) {
        std::fputs("dispatch: the main queue can only be run by the main thread\n", stderr);
        std::abort();
    }
    simulated::runForever(simulated::mainContext(), "main");
}

void exitProcess(int status) {
    std::fflush(nullptr);
    // No destructors and no exit handlers: the queue threads keep running until the process is gone, so
    // none of them can touch an object that is being torn down.
    std::_Exit(status);
}

}  // namespace platform::dispatch
