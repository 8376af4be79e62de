#include <platform/dispatch.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "main_loop.h"
#include "queue_impl.h"
#include "thread_quality.h"

namespace platform::dispatch {
namespace {

// Runs tasks one at a time, in the order they were posted, on the one thread that runs its Asio loop.
class LoopQueue : public Queue::Impl {
public:
    void async(Task task) override { asio::post(context(), std::move(task)); }
    asio::io_context* timerContext() override { return &context(); }

    void sync(const Task& task) override {
        if (runsOnCallingThread()) {
            std::fprintf(stderr, "dispatch: sync on queue \"%s\" from its own thread would deadlock\n",
                         std::string(label()).c_str());
            std::abort();
        }
        std::promise<void> done;
        asio::post(context(), [&task, &done] {
            task();
            done.set_value();
        });
        done.get_future().wait();
    }

private:
    virtual asio::io_context& context() = 0;
    virtual bool runsOnCallingThread() const = 0;
};

// The main queue: the process's main thread runs it, through runMain.
class MainQueue final : public LoopQueue {
public:
    std::string_view label() const override { return "main"; }

private:
    asio::io_context& context() override { return simulated::mainContext(); }
    bool runsOnCallingThread() const override { return simulated::onMainThread(); }
};

// What a serial queue's thread owns: the loop outlives every handle for as long as tasks remain.
struct SerialLoop {
    explicit SerialLoop(std::string name) : label(std::move(name)) {}

    std::string label;
    asio::io_context context{1};
    // Keeps the loop waiting for tasks while the queue has handles; dropped with the last one.
    asio::executor_work_guard<asio::io_context::executor_type> open = asio::make_work_guard(context);
    std::atomic<std::thread::id> thread;
};

// A serial queue lives while a handle to it does. When the last handle goes, the tasks already queued
// still run, then its thread ends: a long-lived host that makes queues does not collect threads.
class SerialQueue final : public LoopQueue {
public:
    explicit SerialQueue(std::shared_ptr<SerialLoop> loop) : loop_(std::move(loop)) {}
    ~SerialQueue() override { loop_->open.reset(); }

    std::string_view label() const override { return loop_->label; }

private:
    asio::io_context& context() override { return loop_->context; }
    bool runsOnCallingThread() const override { return loop_->thread.load() == std::this_thread::get_id(); }

    std::shared_ptr<SerialLoop> loop_;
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
    asio::io_context* timerContext() override { return nullptr; }

private:
    QualityOfService quality_;
};

}  // namespace

// The main and global queues are never destroyed: a task may reach them until the process ends.
Queue Queue::main() {
    static const auto* const queue = new std::shared_ptr<Impl>(std::make_shared<MainQueue>());
    return Queue(*queue);
}

Queue Queue::serial(std::string label, QualityOfService quality) {
    auto loop = std::make_shared<SerialLoop>(std::move(label));
    std::thread([loop, quality] {
        loop->thread = std::this_thread::get_id();
        simulated::applyToCurrentThread(quality, loop->label);
        loop->context.run();
    }).detach();
    return Queue(std::make_shared<SerialQueue>(std::move(loop)));
}

Queue Queue::global(QualityOfService quality) {
    static const auto* const queues =
        new std::array<std::shared_ptr<Impl>, 5>{std::make_shared<GlobalQueue>(QualityOfService::userInteractive),
                                                 std::make_shared<GlobalQueue>(QualityOfService::userInitiated),
                                                 std::make_shared<GlobalQueue>(QualityOfService::standard),
                                                 std::make_shared<GlobalQueue>(QualityOfService::utility),
                                                 std::make_shared<GlobalQueue>(QualityOfService::background)};
    return Queue(queues->at(static_cast<std::size_t>(quality)));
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
