// Running applications: by bundle identifier, those the world's "accessibility" section lists; by process
// identifier, those and the ones the test-only control set running.

#include <platform/appkit.h>

#include "appkit/other_applications.h"
#include "world/applications.h"

namespace platform::appkit {

std::vector<NSRunningApplication> runningApplicationsWithBundleIdentifier(std::string_view bundleIdentifier) {
    std::vector<NSRunningApplication> running;
    for (const auto& application : simulated::runningApplications()) {
        if (application.value("bundleId", "") == bundleIdentifier) {
            running.push_back({application.value("pid", 0)});
        }
    }
    return running;
}

std::optional<NSRunningApplication> runningApplicationWithProcessIdentifier(std::int32_t processIdentifier) {
    const auto application = simulated::OtherApplications::instance().withProcessIdentifier(processIdentifier);
    if (!application) return std::nullopt;
    return application->running;
}

}  // namespace platform::appkit
