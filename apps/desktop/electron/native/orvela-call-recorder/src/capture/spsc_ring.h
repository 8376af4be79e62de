#pragma once

// A ring of values between exactly one producer thread and one consumer thread, without a lock and
// without allocating once made: the producer's `push` and the consumer's `pop` each touch only their own
// index and read the other's.

#include <atomic>
#include <cstddef>
#include <vector>

template <typename T>
class SpscRing {
public:
    explicit SpscRing(std::size_t capacity) : slots_(capacity) {}

    // Producer. False, and nothing kept, when the ring is full.
    bool push(const T& value) {
        const auto tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == slots_.size()) return false;
        slots_[tail % slots_.size()] = value;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer. False when the ring is empty.
    bool pop(T& value) {
        const auto head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        value = slots_[head % slots_.size()];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::vector<T> slots_;
    std::atomic<std::size_t> head_{0};  // next to pop; written by the consumer
    std::atomic<std::size_t> tail_{0};  // next to push; written by the producer
};
