#include <platform/dispatch.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "world/world.h"

namespace platform::dispatch {
namespace {

// Longer than any process lives, and short enough to add to the steady clock without wrapping round: a
// wait asked for longer is a wait for good.
constexpr std::chrono::nanoseconds kLongestWait = std::chrono::years(100);

}  // namespace

// Shared by every copy of the semaphore: a handler that signals after its waiter gave up still finds it.
struct Semaphore::State {
    explicit State(long initial) : count(initial) {}

    std::mutex mutex;
    std::condition_variable positive;
    long count;  // guarded by mutex
};

Semaphore Semaphore::create(long value) {
    return Semaphore(std::make_shared<State>(value));
}

void Semaphore::signal() const {
    {
        const std::lock_guard lock(state_->mutex);
        ++state_->count;
    }
    state_->positive.notify_one();
}

// A wait takes the system's time: faster than real time when the world says so.
bool Semaphore::wait(std::chrono::nanoseconds timeout) const {
    const auto real = simulated::World::instance().realTime(std::min(timeout, kLongestWait));
    std::unique_lock lock(state_->mutex);
    if (!state_->positive.wait_for(lock, real, [this] { return state_->count > 0; })) {
        return false;
    }
    --state_->count;
    return true;
}

}  // namespace platform::dispatch
