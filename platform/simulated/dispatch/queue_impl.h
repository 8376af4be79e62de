#pragma once

// What a queue is inside the stand-in: the tasks it runs, and the loop its timers wait on.

#include <platform/dispatch.h>

#include <asio/io_context.hpp>

#include <string_view>

namespace platform::dispatch {

class Queue::Impl {
public:
    virtual ~Impl() = default;
    virtual void async(Task task) = 0;
    virtual void sync(const Task& task) = 0;
    virtual std::string_view label() const = 0;
    // The loop that runs the queue's tasks, where its timers wait; none for a concurrent queue.
    virtual asio::io_context* timerContext() = 0;
};

}  // namespace platform::dispatch
