#pragma once

// The event lines on their way to a reader that may stop reading for minutes (the desktop application
// reads them on its main thread, which a permission dialog can hold). Whoever emits hands a line over and
// goes on; a writer of its own writes the lines in order, waiting on a full pipe without holding anyone up.
//
// While the reader is behind, "level" reports are coalesced: the newest one waits in place of the one it
// replaces and says in "skipped" how many reports were left out before it. Every other event is kept and
// delivered in order. Past `capacity` bytes waiting, only level reports are left out.
//
// `push` and `flush` can be called on any thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include <platform/dispatch.h>

#include "events/event_line.h"

class EventOutput {
public:
    EventOutput(int descriptor, std::size_t capacity);
    // Waits for the writer's task to end: a reader that never reads holds it up for good.
    ~EventOutput();
    EventOutput(const EventOutput&) = delete;
    EventOutput& operator=(const EventOutput&) = delete;

    // Queues the event's line (composed now, with `now` as its time) and returns at once.
    void push(std::string_view name, EventLine::Payload payload, std::chrono::system_clock::time_point now);

    // Waits until every line queued before has been written, at most `patience`. The events not delivered:
    // those still waiting, and those a reader that went away will never have.
    std::int64_t flush(std::chrono::nanoseconds patience);

private:
    struct Line {
        std::string text;
        bool level = false;
        std::int64_t skipped = 0;  // level reports this one replaces
    };

    void queueLevel(EventLine::Payload payload, std::chrono::system_clock::time_point now);
    // With the lock held.
    void appendLocked(Line line);
    std::int64_t undeliveredLocked() const;
    bool idleLocked() const { return waiting_.empty() && !writerRuns_; }
    // The writer queue's one task, while lines wait.
    void writeWaiting();
    // Writes the whole text, waiting for room; false when the reader has gone for good.
    bool writeWhole(std::string_view text) const;

    const int descriptor_;
    const std::size_t capacity_;
    const platform::dispatch::Queue queue_;

    std::mutex mutex_;  // guards everything below
    std::condition_variable idle_;
    std::deque<Line> waiting_;
    std::size_t waitingBytes_ = 0;
    bool writerRuns_ = false;       // the writer's task is queued or running
    bool lineInFlight_ = false;     // the writer has taken a line off `waiting_` and is writing it
    bool readerGone_ = false;       // a write failed for good: nothing more reaches the reader
    std::int64_t leftOut_ = 0;      // level reports left out since the last one queued
    std::int64_t undelivered_ = 0;  // events dropped because the reader went away
};
