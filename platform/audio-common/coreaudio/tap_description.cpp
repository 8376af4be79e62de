#include <platform/coreaudio.h>
#include <platform/foundation.h>

namespace platform::coreaudio {

CATapDescription CATapDescription::stereoGlobalTapButExcludeProcesses(std::vector<AudioObjectID> processes) {
    CATapDescription description;
    description.excluded_ = std::move(processes);
    description.uuid_ = foundation::UUIDString();
    return description;
}

}  // namespace platform::coreaudio
