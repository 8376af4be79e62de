#include <platform/dispatch.h>

#include <asio/post.hpp>
#include <asio/signal_set.hpp>

#include "main_loop.h"

namespace platform::dispatch {

// Asio catches the signal in a handler of its own and hands it to the main loop, so `handler` runs as an
// ordinary task on the main thread. Arrivals before the first wait is posted are queued by Asio.
struct SignalSource::State : std::enable_shared_from_this<SignalSource::State> {
    State(int signalNumber, Task task) : signals(simulated::mainContext(), signalNumber), handler(std::move(task)) {}

    void wait() {
        signals.async_wait([self = shared_from_this()](const std::error_code& error, int) {
            if (error) return;
            self->handler();
            self->wait();
        });
    }

    asio::signal_set signals;
    const Task handler;
};

SignalSource SignalSource::onMain(int signalNumber, Task handler) {
    auto state = std::make_shared<State>(signalNumber, std::move(handler));
    asio::post(simulated::mainContext(), [state] { state->wait(); });
    return SignalSource(std::move(state));
}

}  // namespace platform::dispatch
