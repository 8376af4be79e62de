#include "events/event_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::string_view levelEvent = "level";

}  // namespace

EventOutput::EventOutput(int descriptor, std::size_t capacity)
    : descriptor_(descriptor),
      capacity_(capacity),
      queue_(platform::dispatch::Queue::serial("orvela.call-recorder.emit",
                                               platform::dispatch::QualityOfService::standard)) {}

EventOutput::~EventOutput() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !writerRuns_; });
}

void EventOutput::push(std::string_view name, EventLine::Payload payload, std::chrono::system_clock::time_point now) {
    if (name == levelEvent) {
        queueLevel(std::move(payload), now);
        return;
    }
    Line line{EventLine::compose(name, std::move(payload), now)};
    const std::lock_guard lock(mutex_);
    appendLocked(std::move(line));
}

// A report still waiting when a newer one comes is replaced by it: the reader gets the newest figures
// and the count of those it missed, not a backlog of stale ones.
void EventOutput::queueLevel(EventLine::Payload payload, std::chrono::system_clock::time_point now) {
    const std::lock_guard lock(mutex_);
    auto skipped = std::exchange(leftOut_, 0);
    const auto older = std::find_if(waiting_.begin(), waiting_.end(), [](const Line& l) { return l.level; });
    if (older != waiting_.end()) {
        skipped += older->skipped + 1;
        waitingBytes_ -= older->text.size();
        waiting_.erase(older);
    }
    if (skipped > 0) payload["skipped"] = skipped;
    Line line{EventLine::compose(levelEvent, std::move(payload), now), true, skipped};
    if (!waiting_.empty() && waitingBytes_ + line.text.size() > capacity_) {
        leftOut_ = skipped + 1;
        return;
    }
    appendLocked(std::move(line));
}

void EventOutput::appendLocked(Line line) {
    if (readerGone_) {
        ++undelivered_;
        return;
    }
    waitingBytes_ += line.text.size();
    waiting_.push_back(std::move(line));
    if (std::exchange(writerRuns_, true)) return;
    queue_.async([this] { writeWaiting(); });
}

void EventOutput::writeWaiting() {
    std::unique_lock lock(mutex_);
    while (!waiting_.empty()) {
        const auto text = std::move(waiting_.front().text);
        waiting_.pop_front();
        waitingBytes_ -= text.size();
        lineInFlight_ = true;
        lock.unlock();
        const bool written = writeWhole(text);
        lock.lock();
        lineInFlight_ = false;
        if (!written) {
            readerGone_ = true;
            undelivered_ += 1 + static_cast<std::int64_t>(waiting_.size());
            waiting_.clear();
            waitingBytes_ = 0;
        }
    }
    writerRuns_ = false;
    idle_.notify_all();
}

bool EventOutput::writeWhole(std::string_view text) const {
    while (!text.empty()) {
        const auto written = ::write(descriptor_, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        // A descriptor its opener made non-blocking: wait for room as a blocking one would.
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd room{descriptor_, POLLOUT, 0};
            if (poll(&room, 1, -1) >= 0 || errno == EINTR) continue;
        }
        return false;
    }
    return true;
}

std::int64_t EventOutput::flush(std::chrono::nanoseconds patience) {
    std::unique_lock lock(mutex_);
    idle_.wait_for(lock, patience, [this] { return idleLocked(); });
    return undeliveredLocked();
}

std::int64_t EventOutput::undeliveredLocked() const {
    return undelivered_ + static_cast<std::int64_t>(waiting_.size()) + (lineInFlight_ ? 1 : 0);
}
