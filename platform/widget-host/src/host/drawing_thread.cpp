#include "host/drawing_thread.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace widget_host {

DrawingThread::DrawingThread(std::function<Drawing()> draw)
    : draw_(std::move(draw)), done_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DrawingThread::~DrawingThread() {
    if (thread_.joinable()) thread_.join();
    if (done_ >= 0) ::close(done_);
}

void DrawingThread::start() {
    thread_ = std::thread([this] {
        result_ = draw_();
        const std::uint64_t one = 1;
        // An eventfd counter this far from its limit always takes one more.
        [[maybe_unused]] const auto written = ::write(done_, &one, sizeof one);
    });
}

Drawing DrawingThread::finish() {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read(done_, &count, sizeof count);
    thread_.join();
    return std::move(result_);
}

}  // namespace widget_host
