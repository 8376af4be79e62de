#include <platform/dispatch.h>

#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "main_loop.h"
#include "thread_quality.h"

namespace platform::dispatch {

class Queue::Impl {
public:
    virtual ~Impl() = default;
    virtual void async(Task task) = 0;
    virtual void sync(const Task& task) = 0;
    virtual std::string_view label() const = 0;
};

namespace {

// A serial queue over an Asio event loop run by exactly one thread, so tasks run one at a time in the
// order they were posted. The main queue is one of these, run by the main thread.
class LoopQueue final : public Queue::Impl {
public:
    enum class Runner { ownThread, mainThread };

    LoopQueue(std::string label, asio::io_context& context, Runner runner)
        : label_(std::move(label)), context_(context), runner_(runner) {}

    void async(Task task) override { asio::post(context_, std::move(task)); }

    void sync(const Task& task) override {
        if (runsOnCallingThread()) {
            std::fprintf(stderr, "dispatch: sync on queue \"%s\" from its own thread would deadlock\n", label_.c_str());
            std::abort();
        }
        std::promise<void> done;
        asio::post(context_, [&task, &done] {
            task();
            done.set_value();
        });
        done.get_future().wait();
    }

    std::string_view label() const override { return label_; }

    // Runs the loop of a serial queue on the calling thread for good.
    [[noreturn]] void run() {
        loopThread_ = std::this_thread::get_id();
        simulated::runForever(context_, label_);
    }

private:
    bool runsOnCallingThread() const {
        return runner_ == Runner::mainThread ? simulated::onMainThread()
                                             : loopThread_.load() == std::this_thread::get_id();
    }

    std::string label_;
    asio::io_context& context_;
    Runner runner_;
    std::atomic<std::thread::id> loopThread_;
};

// A global queue starts a thread per task: its tasks are few and may block for as long as they like.
class GlobalQueue final : public Queue::Impl {
public:
    explicit GlobalQueue(QualityOfService quality) : quality_(quality) {}

    void async(Task task) override {
        std::thread([quality = quality_, task = std::move(task)] {
            simulated::applyToCurrentThread(quality, "global");
            task();
        }).detach();
    }

    // Like the real service, a synchronous task on a concurrent queue runs on the caller's thread.
    void sync(const Task& task) override { task(); }

    std::string_view label() const override { return "global"; }

private:
    QualityOfService quality_;
};

}  // namespace

Queue Queue::main() {
    static auto* const loop = new LoopQueue("main", simulated::mainContext(), LoopQueue::Runner::mainThread);
    return Queue(loop);
}

Queue Queue::serial(std::string label, QualityOfService quality) {
    auto* const loop = new LoopQueue(std::move(label), *new asio::io_context(1), LoopQueue::Runner::ownThread);
    std::thread([loop, quality] {
        simulated::applyToCurrentThread(quality, loop->label());
        loop->run();
    }).detach();
    return Queue(loop);
}

Queue Queue::global(QualityOfService quality) {
    static const std::array<GlobalQueue*, 5> queues = {
        new GlobalQueue(QualityOfService::userInteractive), new GlobalQueue(QualityOfService::userInitiated),
        new GlobalQueue(QualityOfService::standard), new GlobalQueue(QualityOfService::utility),
        new GlobalQueue(QualityOfService::background)};
    return Queue(queues.at(static_cast<std::size_t>(quality)));
}

void Queue::async(Task task) const {
    impl_->async(std::move(task));
}

void Queue::sync(const Task& task) const {
    impl_->sync(task);
}

std::string_view Queue::label() const {
    return impl_->label();
}

}  // namespace platform::dispatch
