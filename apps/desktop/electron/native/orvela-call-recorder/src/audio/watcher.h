#pragma once

// "watch": a sensor for the desktop application. Polls the audio system, reports calls as they start and
// end, who is calling while a call lasts, the last call when it ends and, on request, all audio activity.
// Everything runs on the main queue; nothing is written while nothing changes.

#include <platform/dispatch.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_process_info.h"

class Watcher : public std::enable_shared_from_this<Watcher> {
public:
    Watcher(bool includeAll, std::chrono::milliseconds interval, bool debugTexts);

    [[noreturn]] void run();

    // One poll; `force` reports even what did not change.
    void tick(bool force);

    // "812:10,813:01": pid, then capturing and playing as 1 or 0, sorted as texts.
    static std::string signature(const std::vector<AudioProcessInfo>& processes);

private:
    void followCall(bool isActive);
    void tryCaller();
    void reportActivity(const std::vector<AudioProcessInfo>& all, bool force);

    const bool includeAll_;
    const std::chrono::milliseconds interval_;
    const bool debugTexts_;
    std::string lastTelephonySignature_;
    std::string lastAllSignature_;
    bool callerResolved_ = false;
    int callerAttempts_ = 0;
    bool wasActive_ = false;
    std::optional<platform::dispatch::Timer> timer_;
};
