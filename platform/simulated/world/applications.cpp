#include "world/applications.h"

#include "world/world.h"

namespace platform::simulated {

const nlohmann::json& runningApplications() {
    static const nlohmann::json none = nlohmann::json::array();
    const auto& section = World::instance().now().accessibility;
    const auto found = section.find("applications");
    return found == section.end() || !found->is_array() ? none : *found;
}

const nlohmann::json* runningApplicationWithPid(std::int32_t pid) {
    for (const auto& application : runningApplications()) {
        if (application.value("pid", -1) == pid) return &application;
    }
    return nullptr;
}

}  // namespace platform::simulated
