// The system version is the world's "system.macOSVersion".

#include <platform/process_info.h>

#include "world/world.h"

namespace platform::foundation {

bool isOperatingSystemAtLeastVersion(const NSOperatingSystemVersion& version) {
    return simulated::World::instance().now().macOSVersion >= version;
}

}  // namespace platform::foundation
