#include "audio/audio_process_info.h"

nlohmann::json AudioProcessInfo::json() const {
    return {{"objectId", objectID},
            {"pid", pid},
            {"bundleId", bundleID},
            {"name", name},
            {"path", path},
            {"input", isRunningInput},
            {"output", isRunningOutput}};
}
