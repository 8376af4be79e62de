#include "events/emit.h"

#include <platform/dispatch.h>

#include <unistd.h>

#include <cerrno>
#include <string>

#include "events/event_output.h"

namespace Emit {
namespace {

using namespace std::chrono_literals;

// The application writes a few events a second; this is minutes of them.
constexpr std::size_t waitingCapacity = std::size_t{1} << 20;
constexpr auto patienceAtExit = 5s;

EventOutput& output() {
    // Never destroyed: its writer may be waiting on the reader when the process ends.
    static auto* const stream = new EventOutput(STDOUT_FILENO, waitingCapacity);
    return *stream;
}

// A reader that went away leaves nobody to tell, so a failed write ends the attempt quietly.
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
    output().push(name, std::move(payload), std::chrono::system_clock::now());
}

std::int64_t flush(std::chrono::nanoseconds patience) {
    return output().flush(patience);
}

void debug(std::string_view message) {
    std::string line(message);
    line += '\n';
    writeAll(STDERR_FILENO, line);
}

void exit(int status) {
    if (const auto lost = flush(patienceAtExit); lost > 0) {
        debug("No se entregaron " + std::to_string(lost) + " eventos: nadie leyó la salida estándar a tiempo");
    }
    platform::dispatch::exitProcess(status);
}

void fail(std::string_view code, std::string_view message, std::optional<std::int32_t> status) {
    Payload payload{{"code", code}, {"message", message}};
    if (status) payload["osStatus"] = *status;
    event("error", std::move(payload));
    exit(1);
}

}  // namespace Emit
