#include "usernotifications/simulated_center.h"

#include <mutex>

namespace platform::simulated {
namespace {

struct CenterState {
    std::mutex mutex;
    CenterBehaviour behaviour;                                    // guarded by mutex
    std::vector<std::shared_ptr<AuthorizationRequest>> requests;  // guarded by mutex, in call order
};

// Never destroyed: any thread may ask the centre until the process has ended.
CenterState& state() {
    static auto* const center = new CenterState;
    return *center;
}

}  // namespace

CenterBehaviour centerBehaviour() {
    auto& center = state();
    const std::lock_guard lock(center.mutex);
    return center.behaviour;
}

void setCenterBehaviour(CenterBehaviour behaviour) {
    auto& center = state();
    const std::lock_guard lock(center.mutex);
    center.behaviour = std::move(behaviour);
}

std::shared_ptr<AuthorizationRequest> recordAuthorizationRequest(std::uint64_t options) {
    auto request = std::make_shared<AuthorizationRequest>(options);
    auto& center = state();
    const std::lock_guard lock(center.mutex);
    center.requests.push_back(request);
    return request;
}

std::vector<std::shared_ptr<const AuthorizationRequest>> authorizationRequests() {
    auto& center = state();
    const std::lock_guard lock(center.mutex);
    return {center.requests.begin(), center.requests.end()};
}

void resetNotificationCenter() {
    auto& center = state();
    const std::lock_guard lock(center.mutex);
    center.behaviour = CenterBehaviour{};
    center.requests.clear();
}

}  // namespace platform::simulated
