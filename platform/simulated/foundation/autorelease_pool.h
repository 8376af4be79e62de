#pragma once

// What the stand-in's autorelease pools keep. Nothing here is handed out autoreleased, but a pool keeps the
// simulated desktop's lock from its thread's first use of the desktop in the pool to the pool's end: a
// module's call, which runs in a pool, then locks once rather than once for every call it makes of AppKit or
// CoreGraphics, and what the desktop answered stays as it was throughout the call, as the Mac's main thread
// finds its application's objects throughout one turn of its run loop.

#include <platform/foundation.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace platform::simulated {

class PoolKeptLock {
public:
    // Runs `use` with the lock held, and answers what it answers. On a thread in an autorelease pool the
    // first use takes the lock and the innermost pool keeps it until it ends; elsewhere each use takes it.
    // Uses nest on one thread.
    template <typename Use>
    auto withLock(Use&& use) {
        if (keptForThisThread() || keepInPool()) return use();
        const std::scoped_lock lock(mutex_);
        return use();
    }

private:
    friend class foundation::AutoreleasePool;

    bool keptForThisThread() const { return keeper_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

    // Locks, for the calling thread's innermost pool to keep; false, and nothing locked, outside every pool
    // or while the thread's pools keep another lock.
    bool keepInPool();

    // At the end of the pool that kept it.
    void release();

    std::recursive_mutex mutex_;
    // The thread whose pools keep the lock; no thread's while none do. Only that thread ever finds its own
    // identifier here, so it is read without ordering.
    std::atomic<std::thread::id> keeper_;
};

// The simulated desktop's one lock, over its application and windows, the other applications, the on-screen
// windows, the activation requests and the haptic performer: one for all, so that a call that asks several of
// them locks once.
PoolKeptLock& desktopLock();

}  // namespace platform::simulated
