#include "caller/history_command.h"

#include <chrono>
#include <optional>
#include <string>

#include "caller/call_history.h"
#include "cli/usage.h"
#include "events/emit.h"
#include "events/numbers.h"

namespace {

constexpr double longestWindowSeconds = 6 * 60 * 60;

std::optional<double> secondsAfter(Arguments& arguments, std::string_view option) {
    const auto text = arguments.value(option);
    return text ? Numbers::floatingPoint(*text) : std::nullopt;
}

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "error" only when the store could not be read to the end.
void emitHistory(CallHistory::Access access, const std::vector<CallHistory::Entry>& entries,
                 const std::optional<std::string>& error = std::nullopt) {
    auto calls = nlohmann::json::array();
    for (const auto& entry : entries) calls.push_back(entry.json());
    Emit::Payload payload{{"access", CallHistory::text(access)}, {"calls", std::move(calls)}};
    if (error) payload["error"] = *error;
    Emit::event("history", std::move(payload));
}

}  // namespace

void runHistory(Invocation& invocation) {
    auto& arguments = invocation.arguments;
    if (arguments.contains("--probe")) {
        emitHistory(CallHistory::access(), {});
        return;
    }
    const auto since = secondsAfter(arguments, "--since");
    if (!since) usage();
    const double until = secondsAfter(arguments, "--until").value_or(nowSeconds());
    // Written so that NaN on either side fails too.
    if (!(until >= *since && until - *since <= longestWindowSeconds)) usage();
    const auto reading = CallHistory::read(*since, until);
    emitHistory(reading.access, reading.entries, reading.error);
}
