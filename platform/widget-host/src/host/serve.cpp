#include "host/serve.h"

#include <platform/foundation.h>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "host/drawing_thread.h"
#include "host/picture_file.h"
#include "host/reload_socket.h"
#include "host/requests.h"
#include "widgetkit/widget_host_socket.h"

namespace widget_host {

namespace {

using Clock = std::chrono::system_clock;
using platform::widgetkit::WidgetFamily;

std::vector<WidgetFamily> familiesToDraw(const HostedWidget& hosted, const HostOptions& options) {
    if (options.family) return {*options.family};
    return hosted.widget->supportedFamilies();
}

// On the drawing thread: the timeline of every family to draw, and the picture of its entry of the moment.
Drawing draw(const HostedWidget& hosted, const HostOptions& options) {
    const auto now = platform::foundation::currentDate();
    Drawing drawing;
    for (const WidgetFamily family : familiesToDraw(hosted, options)) {
        const auto file = std::filesystem::path(options.outDir) / (std::string(familyName(family)) + ".png");
        DrawnPicture picture{.path = file.string()};
        if (const auto timeline = ask(*hosted.widget, Request::timeline, family, &picture.error)) {
            picture.png = pictureOf(entryShownAt(*timeline, now).view, family, options.appearance, &picture.error);
            for (const auto& entry : timeline->entries) {
                if (entry.date > now) drawing.nextEntry = std::min(entry.date, drawing.nextEntry.value_or(entry.date));
            }
        }
        drawing.pictures.push_back(std::move(picture));
    }
    return drawing;
}

// On the serve loop's thread, which alone writes files and lines: false when a picture is missing.
bool save(const Drawing& drawing) {
    bool saved = true;
    for (const auto& picture : drawing.pictures) {
        std::string error = picture.error;
        if (!picture.png || !savePicture(*picture.png, picture.path, &error)) {
            std::cerr << error << '\n';
            saved = false;
            continue;
        }
        std::cout << "drew " << picture.path << std::endl;
    }
    return saved;
}

// How long poll may wait for the next entry: forever without one, or while the clock is pinned and never
// reaches it.
int pollTimeout(const HostOptions& options, const std::optional<Clock::time_point>& nextEntry) {
    if (options.now || !nextEntry) return -1;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*nextEntry - Clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, 24 * 3600 * 1000));
}

int stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

bool makeFolder(const std::string& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    return std::filesystem::is_directory(folder, failure);
}

enum class Ended { stopped, stoppedWhileDrawing, firstDrawingFailed, cannotWait };

// Draws at once, then again on every reload request and whenever the next entry is due, until SIGINT or
// SIGTERM; requests that come while a drawing is under way make one more drawing after it.
Ended listen(const HostOptions& options, ReloadSocket& socket, int signals, DrawingThread& drawing) {
    bool serving = false;
    bool again = false;
    std::optional<Clock::time_point> nextEntry;
    drawing.start();
    for (;;) {
        pollfd watched[] = {{signals, POLLIN, 0}, {socket.descriptor(), POLLIN, 0}, {drawing.descriptor(), POLLIN, 0}};
        const int ready = ::poll(watched, 3, drawing.busy() ? -1 : pollTimeout(options, nextEntry));
        if (ready < 0 && errno != EINTR) return Ended::cannotWait;
        if (watched[0].revents != 0) return drawing.busy() ? Ended::stoppedWhileDrawing : Ended::stopped;
        if (watched[2].revents != 0) {
            const Drawing drawn = drawing.finish();
            const bool saved = save(drawn);
            nextEntry = drawn.nextEntry;
            if (!serving && !saved) return Ended::firstDrawingFailed;
            if (!serving) std::cout << "serving on " << socket.path() << std::endl;
            serving = true;
        }
        const bool due = ready == 0;
        const bool reload = (watched[1].revents & POLLIN) != 0 && socket.takeReloadRequests();
        again = again || due || reload;
        if (again && !drawing.busy()) {
            drawing.start();
            again = false;
        }
    }
}

}  // namespace

int serve(const HostedWidget& hosted, const HostOptions& options) {
    if (!makeFolder(options.outDir)) {
        std::cerr << "widget-host: cannot make the folder " << options.outDir << '\n';
        return 1;
    }
    std::string error;
    auto socket = ReloadSocket::listen(platform::simulated::widgetHostSocketPath(), &error);
    const int signals = stopSignals();
    if (!socket || signals < 0) {
        std::cerr << (socket ? "widget-host: cannot watch for SIGINT and SIGTERM" : error) << '\n';
        if (signals >= 0) ::close(signals);
        return 1;
    }
    DrawingThread drawing([&hosted, &options] { return draw(hosted, options); });
    if (!drawing.usable()) {
        std::cerr << "widget-host: cannot wait for drawings\n";
        ::close(signals);
        return 1;
    }
    const Ended ended = listen(options, *socket, signals, drawing);
    if (ended == Ended::cannotWait) {
        std::cerr << "widget-host: cannot wait for requests: " << std::generic_category().message(errno) << '\n';
    }
    ::close(signals);
    if (ended == Ended::stoppedWhileDrawing) {
        // A drawing can take seconds, and what it would draw is no longer wanted: the process ends without
        // waiting for it, or for the destructors of what that thread still uses. The socket's file goes
        // first, and what was written to standard output is flushed; pictures are written by this thread
        // alone, so none is left half-written.
        socket.reset();
        std::cout.flush();
        std::_Exit(0);
    }
    return ended == Ended::stopped ? 0 : 1;
}

}  // namespace widget_host
