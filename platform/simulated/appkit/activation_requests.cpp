// Activation between applications. Every request is noted, accepted or not; an application takes
// activation when it runs and is willing to (as the control set it), whatever the options.

#include "appkit/activation_requests.h"

#include <platform/appkit.h>

#include "appkit/other_applications.h"
#include "foundation/autorelease_pool.h"

namespace platform::simulated {

ActivationRequests& ActivationRequests::instance() {
    static ActivationRequests requests;
    return requests;
}

void ActivationRequests::note(ActivationRequest request) {
    desktopLock().withLock([&] { requests_.push_back(request); });
}

std::vector<ActivationRequest> ActivationRequests::all() const {
    return desktopLock().withLock([&] { return std::vector<ActivationRequest>(requests_.begin(), requests_.end()); });
}

void ActivationRequests::reset() {
    desktopLock().withLock([&] { requests_.clear(); });
}

}  // namespace platform::simulated

namespace platform::appkit {

// The application's state now, not as the caller saw it: one that has quit since cannot be activated.
bool activateApplication(const NSRunningApplication& application, std::uint64_t options) {
    using simulated::ActivationRequest;
    simulated::ActivationRequests::instance().note(
        {ActivationRequest::Kind::activate, application.processIdentifier, options});
    const auto current = simulated::OtherApplications::instance().withProcessIdentifier(application.processIdentifier);
    return current && !current->running.terminated && current->acceptsActivation;
}

void yieldActivationToApplication(const NSRunningApplication& application) {
    using simulated::ActivationRequest;
    simulated::ActivationRequests::instance().note(
        {ActivationRequest::Kind::yield, application.processIdentifier, std::nullopt});
}

}  // namespace platform::appkit
