#include <platform/dispatch.h>

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <algorithm>
#include <atomic>

#include "main_loop.h"

namespace platform::dispatch {
namespace {

using Clock = std::chrono::steady_clock;

// A moment plus a wait, held at the end of time rather than wrapping round when the wait is too long to
// add: a timer asked to wait for ages must not fire at once, or in a loop.
Clock::time_point later(Clock::time_point from, std::chrono::nanoseconds wait) {
    const auto room = Clock::time_point::max() - from;
    return wait >= room ? Clock::time_point::max() : from + std::chrono::duration_cast<Clock::duration>(wait);
}

}  // namespace

// Owned by the pending wait while the timer runs; the Asio timer is touched on the main thread only.
struct Timer::State : std::enable_shared_from_this<Timer::State> {
    State(Clock::time_point firstDeadline, std::chrono::nanoseconds repeat, Task task)
        : timer(simulated::mainContext(), firstDeadline), interval(repeat), handler(std::move(task)) {}

    void wait() {
        timer.async_wait([self = shared_from_this()](const std::error_code& error) { self->fire(error); });
    }

    void fire(const std::error_code& error) {
        // A fire already queued when cancel() ran still arrives without an error: the flag stops it.
        if (error || cancelled) return;
        handler();
        if (cancelled || interval.count() <= 0) return;
        const auto now = Clock::now();
        auto next = later(timer.expiry(), interval);
        while (next <= now) next = later(next, interval);
        if (next == Clock::time_point::max()) return;
        timer.expires_at(next);
        wait();
    }

    asio::steady_timer timer;
    const std::chrono::nanoseconds interval;
    const Task handler;
    std::atomic<bool> cancelled{false};
};

Timer Timer::onMain(std::chrono::nanoseconds first, std::chrono::nanoseconds interval, Task handler) {
    auto state = std::make_shared<State>(later(Clock::now(), std::max(first, std::chrono::nanoseconds::zero())),
                                         interval, std::move(handler));
    asio::post(simulated::mainContext(), [state] { state->wait(); });
    return Timer(std::move(state));
}

void Timer::cancel() const {
    state_->cancelled = true;
    asio::post(simulated::mainContext(), [state = state_] { state->timer.cancel(); });
}

}  // namespace platform::dispatch
