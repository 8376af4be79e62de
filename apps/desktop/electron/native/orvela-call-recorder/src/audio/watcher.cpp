#include "audio/watcher.h"

#include <platform/accessibility.h>

#include <algorithm>

#include "audio/processes.h"
#include "audio/telephony.h"
#include "cli/durations.h"
#include "cli/signals.h"
#include "cli/stdin_commands.h"
#include "events/emit.h"
#include "texts_library/texts_library.h"

namespace dispatch = platform::dispatch;

namespace {

// Caller reading: on the first counted poll and every fifth, up to the 75th; an unresolved result is
// reported on the 5th, 25th and 75th.
constexpr int lastCallerAttempt = 75;

bool reportsUnresolved(int attempts) {
    return attempts == 5 || attempts == 25 || attempts == 75;
}

std::vector<AudioProcessInfo> running(const std::vector<AudioProcessInfo>& processes) {
    std::vector<AudioProcessInfo> active;
    std::copy_if(processes.begin(), processes.end(), std::back_inserter(active),
                 [](const AudioProcessInfo& process) { return process.isRunning(); });
    return active;
}

nlohmann::json mapsOf(const std::vector<AudioProcessInfo>& processes) {
    auto maps = nlohmann::json::array();
    for (const auto& process : processes) maps.push_back(process.json());
    return maps;
}

[[noreturn]] void stopWatching() {
    Emit::event("stopped", {{"mode", "watch"}});
    Emit::exit(0);
}

}  // namespace

Watcher::Watcher(bool includeAll, std::chrono::milliseconds interval, bool debugTexts)
    : includeAll_(includeAll), interval_(interval), debugTexts_(debugTexts) {}

std::string Watcher::signature(const std::vector<AudioProcessInfo>& processes) {
    std::vector<std::string> parts;
    for (const auto& process : processes) {
        parts.push_back(std::to_string(process.pid) + ":" + (process.isRunningInput ? "1" : "0") +
                        (process.isRunningOutput ? "1" : "0"));
    }
    std::sort(parts.begin(), parts.end());
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : ",") + part;
    return joined;
}

void Watcher::run() {
    Emit::event("ready", {{"mode", "watch"}, {"includeAll", includeAll_}});
    tick(true);
    const std::weak_ptr<Watcher> weak = shared_from_this();
    const auto period = saturatingNanoseconds(interval_);
    timer_ = dispatch::Timer::onMain(period, period, [weak] {
        if (const auto watcher = weak.lock()) watcher->tick(false);
    });
    Signals::installExitHandlers([] { stopWatching(); });
    Stdin::listen([](const std::string& command) {
        if (command == "stop") stopWatching();
    });
    dispatch::runMain();
}

void Watcher::tick(bool force) {
    const auto all = Processes::list();
    std::vector<AudioProcessInfo> telephony;
    std::copy_if(all.begin(), all.end(), std::back_inserter(telephony), Telephony::matches);
    const auto active = running(telephony);
    const auto activeSignature = signature(active);
    if (force || activeSignature != lastTelephonySignature_) {
        lastTelephonySignature_ = activeSignature;
        Emit::event("telephony", {{"active", !active.empty()},
                                  {"processes", mapsOf(telephony)},
                                  {"accessibility", platform::accessibility::AXIsProcessTrusted()}});
    }
    followCall(!active.empty());
    if (includeAll_) reportActivity(all, force);
}

void Watcher::followCall(bool isActive) {
    if (isActive != wasActive_) {
        wasActive_ = isActive;
        callerResolved_ = false;
        callerAttempts_ = 0;
        if (!isActive) {
            if (const auto result = textsLibrary().readCaller())
                Emit::event("last-call", {{"lastCall", result->lastCall}});
            return;
        }
    } else if (!isActive || callerResolved_) {
        return;
    }
    tryCaller();
}

void Watcher::tryCaller() {
    if (callerAttempts_ >= lastCallerAttempt) return;
    const int attempt = callerAttempts_;
    callerAttempts_ = attempt + 1;
    if (attempt != 0 && callerAttempts_ % 5 != 0) return;
    const auto result = textsLibrary().readCaller();
    if (!result) return;
    if (result->phone || result->name) {
        callerResolved_ = true;
        Emit::event("caller", result->json(debugTexts_));
    } else if (reportsUnresolved(callerAttempts_)) {
        Emit::event("caller", result->json(debugTexts_));
    }
}

void Watcher::reportActivity(const std::vector<AudioProcessInfo>& all, bool force) {
    const auto active = running(all);
    const auto activeSignature = signature(active);
    if (!force && activeSignature == lastAllSignature_) return;
    lastAllSignature_ = activeSignature;
    Emit::event("audio-activity", {{"processes", mapsOf(active)}});
}
