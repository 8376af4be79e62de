#include "events/emit.h"

#include <platform/dispatch.h>

#include <unistd.h>

#include <cerrno>
#include <string>

namespace Emit {
namespace {

// Every write to standard output goes through this queue, so each line is written whole.
const platform::dispatch::Queue& outputQueue() {
    static const auto queue =
        platform::dispatch::Queue::serial("orvela.call-recorder.emit", platform::dispatch::QualityOfService::standard);
    return queue;
}

// A reader that went away leaves nobody to tell, so a failed write ends the attempt quietly. A pipe
// takes a line up to its capacity in one write; a longer one may need several.
void writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

void event(std::string_view name, Payload payload) {
    const auto line = EventLine::compose(name, std::move(payload), std::chrono::system_clock::now());
    outputQueue().sync([&line] { writeAll(STDOUT_FILENO, line); });
}

void debug(std::string_view message) {
    std::string line(message);
    line += '\n';
    writeAll(STDERR_FILENO, line);
}

void fail(std::string_view code, std::string_view message, std::optional<std::int32_t> status) {
    Payload payload{{"code", code}, {"message", message}};
    if (status) payload["osStatus"] = *status;
    event("error", std::move(payload));
    platform::dispatch::exitProcess(1);
}

}  // namespace Emit
