#include "appkit/other_applications.h"

#include <algorithm>

#include "foundation/autorelease_pool.h"
#include "world/applications.h"

namespace platform::simulated {

OtherApplications& OtherApplications::instance() {
    static OtherApplications applications;
    return applications;
}

void OtherApplications::replace(std::vector<OtherApplication> applications) {
    desktopLock().withLock([&] { applications_ = std::move(applications); });
}

std::optional<OtherApplication> OtherApplications::withProcessIdentifier(std::int32_t processIdentifier) const {
    const auto set = desktopLock().withLock([&]() -> std::optional<OtherApplication> {
        const auto found = std::find_if(applications_.begin(), applications_.end(), [&](const auto& application) {
            return application.running.processIdentifier == processIdentifier;
        });
        if (found == applications_.end()) return std::nullopt;
        return *found;
    });
    if (set) return set;
    if (runningApplicationWithPid(processIdentifier) == nullptr) return std::nullopt;
    return OtherApplication{{processIdentifier}};
}

void OtherApplications::reset() {
    replace({});
}

}  // namespace platform::simulated
