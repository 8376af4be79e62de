#pragma once

// The pictures of `serve` drawn on a thread of their own, so that the serve loop keeps watching for SIGINT
// and SIGTERM however long a drawing takes.

#include <platform/widgetkit.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace widget_host {

// One family's picture: its PNG, or why there is none.
struct DrawnPicture {
    std::string path;
    std::optional<std::string> png;
    std::string error;
};

struct Drawing {
    std::vector<DrawnPicture> pictures;
    std::optional<std::chrono::system_clock::time_point> nextEntry;  // the soonest entry date still ahead
};

// Runs one drawing at a time. Owned and called by the serve loop's thread; the drawing's result passes to
// it through `finish`, after the drawing thread has ended.
class DrawingThread {
public:
    explicit DrawingThread(std::function<Drawing()> draw);
    ~DrawingThread();  // waits for a drawing under way
    DrawingThread(const DrawingThread&) = delete;
    DrawingThread& operator=(const DrawingThread&) = delete;

    // False when the descriptor that tells of the end of a drawing could not be made.
    bool usable() const { return done_ >= 0; }

    // Readable once the drawing under way has ended.
    int descriptor() const { return done_; }
    bool busy() const { return thread_.joinable(); }

    // Starts a drawing; only when none is under way.
    void start();
    // The drawing's result, once `descriptor` is readable.
    Drawing finish();

private:
    std::function<Drawing()> draw_;
    int done_;
    std::thread thread_;
    Drawing result_;  // written by the drawing thread, read after it has ended
};

}  // namespace widget_host
