#include <platform/dispatch.h>

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <asio/posix/stream_descriptor.hpp>
#include <asio/post.hpp>
#include <cstdio>
#include <cstdlib>

#include "main_loop.h"

namespace platform::dispatch {

// The signal is blocked and read from a signal descriptor that the main loop watches, so the handler
// runs as an ordinary task on the main thread and no signal handler ever runs. Queue threads block
// asynchronous signals from their start, and the source blocks this one on the creating (main) thread,
// so no thread takes it any other way.
struct SignalSource::State : std::enable_shared_from_this<SignalSource::State> {
    State(int signalNumber, Task task) : descriptor(simulated::mainContext()), handler(std::move(task)) {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, signalNumber);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        const int fd = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
        if (fd < 0) {
            std::perror("dispatch: signal source");
            std::abort();
        }
        descriptor.assign(fd);
    }

    void wait() {
        descriptor.async_wait(asio::posix::stream_descriptor::wait_read,
                              [self = shared_from_this()](const std::error_code& error) {
                                  if (error) return;
                                  // Arrivals since the last run are merged into this one.
                                  signalfd_siginfo arrival{};
                                  while (read(self->descriptor.native_handle(), &arrival, sizeof arrival) ==
                                         static_cast<ssize_t>(sizeof arrival)) {
                                  }
                                  self->handler();
                                  self->wait();
                              });
    }

    asio::posix::stream_descriptor descriptor;
    const Task handler;
};

SignalSource SignalSource::onMain(int signalNumber, Task handler) {
    auto state = std::make_shared<State>(signalNumber, std::move(handler));
    asio::post(simulated::mainContext(), [state] { state->wait(); });
    return SignalSource(std::move(state));
}

}  // namespace platform::dispatch
