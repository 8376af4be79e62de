// The simulated notification centre. Each completion handler runs on a thread of the system's own (a
// global queue's), never the caller's. That thread owns everything it touches (the handler, the answer,
// the request's record), so one still sleeping while the process ends finds nothing torn down under it.

#include <platform/dispatch.h>
#include <platform/foundation.h>
#include <platform/usernotifications.h>

#include <thread>

#include "usernotifications/simulated_center.h"
#include "world/world.h"

namespace platform::usernotifications {
namespace {

constexpr const char* kInconsistency = "NSInternalInconsistencyException";

// Runs `answer` on a thread of the system's own once `delay` of the system's time has passed; with no delay,
// never (the handler is let go unanswered).
void answerAfter(const simulated::AnswerDelay& delay, dispatch::Task answer) {
    if (!delay) return;
    dispatch::Queue::global(dispatch::QualityOfService::userInitiated)
        .async([wait = *delay, answer = std::move(answer)] {
            std::this_thread::sleep_for(simulated::World::instance().realTime(wait));
            answer();
        });
}

}  // namespace

UNUserNotificationCenter* UNUserNotificationCenter::current() {
    // As on the real system, only a process that runs from a bundle has a centre.
    if (!foundation::mainBundlePath()) {
        throw foundation::NSException(kInconsistency, "the process has no bundle, so it has no notification centre");
    }
    switch (simulated::centerBehaviour().presence) {
        case simulated::CenterPresence::absent:
            return nullptr;
        case simulated::CenterPresence::throws:
            throw foundation::NSException(kInconsistency, "the notification centre cannot be reached");
        case simulated::CenterPresence::present:
            break;
    }
    static UNUserNotificationCenter center;
    return &center;
}

void UNUserNotificationCenter::getNotificationSettings(SettingsHandler completion) {
    const auto behaviour = simulated::centerBehaviour();
    if (behaviour.settingsThrows) {
        throw foundation::NSException(kInconsistency, "the notification settings cannot be read");
    }
    answerAfter(behaviour.settingsAfter,
                [completion = std::move(completion), settings = behaviour.settings] { completion(settings); });
}

void UNUserNotificationCenter::requestAuthorization(std::uint64_t options, AuthorizationHandler completion) {
    auto request = simulated::recordAuthorizationRequest(options);
    const auto behaviour = simulated::centerBehaviour();
    if (behaviour.requestThrows) {
        throw foundation::NSException(kInconsistency, "authorisation cannot be requested");
    }
    answerAfter(behaviour.requestAfter, [completion = std::move(completion), granted = behaviour.granted,
                                         error = behaviour.requestError, request = std::move(request)] {
        completion(granted, error);
        request->answered = true;
    });
}

}  // namespace platform::usernotifications
