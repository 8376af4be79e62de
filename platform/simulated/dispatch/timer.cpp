#include <platform/dispatch.h>

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "queue_impl.h"

namespace platform::dispatch {
namespace {

using Clock = std::chrono::steady_clock;

// A moment plus a wait, held at the end of time rather than wrapping round when the wait is too long to
// add: a timer asked to wait for ages must not fire at once, or in a loop.
Clock::time_point later(Clock::time_point from, std::chrono::nanoseconds wait) {
    const auto room = Clock::time_point::max() - from;
    return wait >= room ? Clock::time_point::max() : from + std::chrono::duration_cast<Clock::duration>(wait);
}

asio::io_context& loopOf(const Queue& queue, const std::shared_ptr<Queue::Impl>& impl) {
    auto* const context = impl->timerContext();
    if (context == nullptr) {
        std::fprintf(stderr, "dispatch: a timer needs a serial queue, not \"%s\"\n",
                     std::string(queue.label()).c_str());
        std::abort();
    }
    return *context;
}

}  // namespace

// Owned by the pending wait while the timer runs; the Asio timer is touched on the queue's thread only. It
// holds its queue, so the queue's loop runs for as long as the timer may fire.
struct Timer::State : std::enable_shared_from_this<Timer::State> {
    State(Queue target, asio::io_context& context, Clock::time_point firstDeadline, std::chrono::nanoseconds repeat,
          Task task)
        : queue(std::move(target)), timer(context, firstDeadline), interval(repeat), handler(std::move(task)) {}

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

    const Queue queue;
    asio::steady_timer timer;
    const std::chrono::nanoseconds interval;
    const Task handler;
    std::atomic<bool> cancelled{false};
};

Timer Timer::on(const Queue& queue, std::chrono::nanoseconds first, std::chrono::nanoseconds interval, Task handler) {
    auto& context = loopOf(queue, queue.impl_);
    auto state =
        std::make_shared<State>(queue, context, later(Clock::now(), std::max(first, std::chrono::nanoseconds::zero())),
                                interval, std::move(handler));
    asio::post(context, [state] { state->wait(); });
    return Timer(std::move(state));
}

void Timer::cancel() const {
    state_->cancelled = true;
    asio::post(state_->timer.get_executor(), [state = state_] { state->timer.cancel(); });
}

}  // namespace platform::dispatch
