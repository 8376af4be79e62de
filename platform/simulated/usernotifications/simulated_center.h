#pragma once

// What the simulated notification centre answers, as the desktop control sets it, and the authorisation
// requests it was asked, for the control to read back. A freshly started process finds the centre present,
// answering at once: settings all 0 (not determined, not supported), requests granted without error.

#include <platform/foundation.h>
#include <platform/usernotifications.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::simulated {

enum class CenterPresence { present, absent, throws };

// How long after a call its completion handler runs; nothing: never.
using AnswerDelay = std::optional<std::chrono::nanoseconds>;

struct CenterBehaviour {
    CenterPresence presence = CenterPresence::present;

    // What the settings handler receives; nothing: no settings.
    std::optional<usernotifications::UNNotificationSettings> settings = usernotifications::UNNotificationSettings{};
    AnswerDelay settingsAfter = std::chrono::nanoseconds::zero();
    bool settingsThrows = false;

    bool granted = true;
    std::optional<foundation::NSError> requestError;
    AnswerDelay requestAfter = std::chrono::nanoseconds::zero();
    bool requestThrows = false;
};

// One call of `requestAuthorization`, refused ones included. `answered` turns true once its completion
// handler has returned.
struct AuthorizationRequest {
    explicit AuthorizationRequest(std::uint64_t asked) : options(asked) {}

    const std::uint64_t options;
    std::atomic<bool> answered{false};
};

// All of these can be called on any thread.
CenterBehaviour centerBehaviour();
void setCenterBehaviour(CenterBehaviour behaviour);
std::shared_ptr<AuthorizationRequest> recordAuthorizationRequest(std::uint64_t options);
std::vector<std::shared_ptr<const AuthorizationRequest>> authorizationRequests();

// Back to the behaviour of a freshly started process, with no request recorded. Handlers still waiting to
// run keep the answers they were given.
void resetNotificationCenter();

}  // namespace platform::simulated
