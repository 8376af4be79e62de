// Running applications over the world's "accessibility" section: the applications it lists, by bundle
// identifier.

#include <platform/appkit.h>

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

}  // namespace platform::appkit
