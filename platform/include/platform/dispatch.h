#pragma once

// Queues, timers and signal sources: the process's event loops.
//
// Every task queued here runs on a thread the platform owns. The main queue and the global queues live
// until the process ends. A serial queue lives while any handle to it does: once its last handle is gone,
// the tasks already queued still run, then its thread ends. `exitProcess` can end the process while queue
// threads are busy.
//
// "The main queue" is the queue of a program that gives its main thread to `runMain`, as the recorder
// does. A host that runs a loop of its own (the Node process that loads the Node-API modules) never
// calls `runMain`, so there the main queue never runs: tasks queued to it, timers and signal sources
// stay pending for good. The Node-API modules therefore do their work synchronously, on the caller's
// thread, and use none of them. Loading the platform starts no thread and no loop: a serial or global
// queue starts its thread when it is first asked for, and the main queue's loop only when `runMain`
// runs it.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::dispatch {

using Task = std::function<void()>;

// How urgent a queue's work is. A hint: it orders work between queues, never within one.
enum class QualityOfService { userInteractive, userInitiated, standard, utility, background };

class Queue {
public:
    // The queue of the main thread, run by `runMain`. All control of a command lives here.
    static Queue main();

    // A new serial queue: its tasks run one at a time, in the order they were queued, on a thread of its
    // own. Can be called on any thread.
    static Queue serial(std::string label, QualityOfService quality);

    // The shared concurrent queue of a quality: each task may run on a thread of its own, so a task may
    // block (for example on a read) without holding up any other.
    static Queue global(QualityOfService quality);

    // Queues the task and returns at once. Can be called on any thread.
    void async(Task task) const;

    // Queues the task and waits until it has run; on a serial queue, every task queued before it has run
    // too. Calling it from a task of the same serial queue is a deadlock: the process aborts instead.
    void sync(const Task& task) const;

    std::string_view label() const;

    // Handles to the same queue are equal.
    bool operator==(const Queue& other) const { return impl_ == other.impl_; }

    class Impl;

private:
    friend class Timer;
    explicit Queue(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;
};

// Runs the main queue on the main thread (the process's first thread) and never returns. The process
// ends through `exitProcess`.
[[noreturn]] void runMain();

// Ends the process with the status at once, without running destructors or waiting for any queue, so no
// queue thread can race its own teardown. Callers first finish what must reach a file or a stream.
[[noreturn]] void exitProcess(int status);

// A timer whose handler runs on a queue: first after `first`, then every `interval` (a zero interval fires
// once). A wait too long to reach is never reached: the timer then stays silent. Fires that the queue could not
// keep up with are merged into one. A timer runs until cancelled, whether or not its handle is kept, and keeps
// its queue alive until then; `cancel` can be called on any thread, and once it has returned on the timer's
// queue the handler never runs again. The queue is the main queue or a serial one (`dispatch_source` timers
// on a concurrent queue have no order to keep, and nothing here needs them).
class Timer {
public:
    static Timer on(const Queue& queue, std::chrono::nanoseconds first, std::chrono::nanoseconds interval,
                    Task handler);
    static Timer onMain(std::chrono::nanoseconds first, std::chrono::nanoseconds interval, Task handler) {
        return on(Queue::main(), first, interval, std::move(handler));
    }
    void cancel() const;

    struct State;

private:
    explicit Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// Runs a handler on the main queue, outside signal context, when a signal arrives; arrivals while the
// handler is queued are merged into one run, and one already pending runs it too. Callers keep the signal
// blocked in every thread from the start of the process, so that no arrival takes the default action or
// is taken by another thread while the source is being installed. Created on the main thread; a source
// stays installed for the rest of the process.
class SignalSource {
public:
    static SignalSource onMain(int signalNumber, Task handler);

    struct State;

private:
    explicit SignalSource(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// A counting semaphore (`dispatch_semaphore`). Copies share one count, so a completion handler can keep
// a copy and signal it after its waiter has given up waiting. Can be used on any thread.
class Semaphore {
public:
    static Semaphore create(long value);

    // Adds one to the count, waking one waiter if any.
    void signal() const;

    // Takes one from the count, waiting at most `timeout` for it to be positive; false when the time ran out.
    bool wait(std::chrono::nanoseconds timeout) const;

    struct State;

private:
    explicit Semaphore(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace platform::dispatch
