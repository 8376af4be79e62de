#include "host/serve.h"

#include <platform/foundation.h>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <vector>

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

struct Redrawn {
    bool failed = false;
    std::optional<Clock::time_point> nextEntry;  // the soonest entry date still ahead, in any family
};

Redrawn redraw(const HostedWidget& hosted, const HostOptions& options) {
    const auto now = platform::foundation::currentDate();
    Redrawn redrawn;
    for (const WidgetFamily family : familiesToDraw(hosted, options)) {
        const auto path = (std::filesystem::path(options.outDir) / (std::string(familyName(family)) + ".png")).string();
        std::string error;
        const auto timeline = ask(*hosted.widget, Request::timeline, family, &error);
        if (!timeline || !writePicture(entryShownAt(*timeline, now).view, family, options.appearance, path, &error)) {
            std::cerr << error << '\n';
            redrawn.failed = true;
            continue;
        }
        std::cout << "drew " << path << std::endl;
        for (const auto& entry : timeline->entries) {
            if (entry.date > now) redrawn.nextEntry = std::min(entry.date, redrawn.nextEntry.value_or(entry.date));
        }
    }
    return redrawn;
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

void listen(const HostedWidget& hosted, const HostOptions& options, ReloadSocket& socket, int signals,
            std::optional<Clock::time_point> nextEntry) {
    for (;;) {
        pollfd watched[] = {{signals, POLLIN, 0}, {socket.descriptor(), POLLIN, 0}};
        const int ready = ::poll(watched, 2, pollTimeout(options, nextEntry));
        if (ready < 0 && errno != EINTR) return;
        if (watched[0].revents != 0) return;
        const bool due = ready == 0;
        const bool reload = (watched[1].revents & POLLIN) != 0 && socket.takeReloadRequests();
        if (due || reload) nextEntry = redraw(hosted, options).nextEntry;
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
    const Redrawn first = redraw(hosted, options);
    if (first.failed) {
        ::close(signals);
        return 1;
    }
    std::cout << "serving on " << socket->path() << std::endl;
    listen(hosted, options, *socket, signals, first.nextEntry);
    ::close(signals);
    return 0;
}

}  // namespace widget_host
