// widget-host: the stand-in for the system's widget host. Loads a widget extension bundle, asks its
// widget for a timeline, a snapshot or a placeholder, and prints it as JSON, draws it to PNG, or keeps
// drawing it as the desktop application asks for reloads (command_line.h).

#include <platform/foundation.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <span>

#include "host/command_line.h"
#include "host/hosted_widget.h"
#include "host/one_shot.h"
#include "host/serve.h"

namespace {

using namespace widget_host;

// The extension the build lays out beside this program, inside the application's bundle.
std::string builtExtension() {
    std::error_code failure;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failure);
    return (program.parent_path() / "ORVELA OS.app/Contents/PlugIns/pending-widget.appex").string();
}

// Held from the start, before any thread exists, so that every thread leaves them to `serve`'s loop.
void holdStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int run(const HostedWidget& hosted, const HostOptions& options) {
    switch (options.command) {
        case Command::timeline:
            return printAnswer(hosted, options, Request::timeline);
        case Command::snapshot:
            return printAnswer(hosted, options, Request::snapshot);
        case Command::placeholder:
            return printAnswer(hosted, options, Request::placeholder);
        case Command::render:
            return render(hosted, options);
        case Command::serve:
            return serve(hosted, options);
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        parseCommandLine(std::span<const char* const>(argv + 1, argc > 0 ? static_cast<std::size_t>(argc - 1) : 0),
                         builtExtension(), &error);
    if (!options) {
        std::cerr << error << '\n' << usage;
        return 2;
    }
    if (options->command == Command::serve) holdStopSignals();
    if (options->now) platform::foundation::pinCurrentDate(*options->now);
    const auto hosted = loadWidget(options->appex, &error);
    if (!hosted) {
        std::cerr << error << '\n';
        return 1;
    }
    return run(*hosted, *options);
}
