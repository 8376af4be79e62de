#include "foundation/autorelease_pool.h"

namespace platform::simulated {
namespace {

// The calling thread's pools, as each thread has its own stack of them on the Mac.
struct ThreadPools {
    int depth = 0;                 // pools begun and not yet ended
    PoolKeptLock* kept = nullptr;  // kept until the pool at depth `keptAt` ends
    int keptAt = 0;
};

thread_local ThreadPools thisThread;

}  // namespace

bool PoolKeptLock::keepInPool() {
    if (thisThread.depth == 0 || thisThread.kept != nullptr) return false;
    mutex_.lock();
    keeper_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    thisThread.kept = this;
    thisThread.keptAt = thisThread.depth;
    return true;
}

void PoolKeptLock::release() {
    keeper_.store(std::thread::id(), std::memory_order_relaxed);
    mutex_.unlock();
}

PoolKeptLock& desktopLock() {
    static PoolKeptLock lock;
    return lock;
}

}  // namespace platform::simulated

namespace platform::foundation {

AutoreleasePool::AutoreleasePool() noexcept : context_(&simulated::thisThread) {
    ++simulated::thisThread.depth;
}

AutoreleasePool::~AutoreleasePool() {
    auto& pools = *static_cast<simulated::ThreadPools*>(context_);
    if (pools.kept != nullptr && pools.keptAt == pools.depth) {
        pools.kept->release();
        pools.kept = nullptr;
    }
    --pools.depth;
}

}  // namespace platform::foundation
