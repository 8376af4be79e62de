#include "audio/listing_commands.h"

#include "audio/audio_system.h"
#include "audio/devices.h"
#include "audio/processes.h"
#include "events/emit.h"

void runProcesses(Invocation&) {
    AudioSystem::requireRunning();
    auto processes = nlohmann::json::array();
    for (const auto& process : Processes::list()) processes.push_back(process.json());
    Emit::event("processes", {{"processes", std::move(processes)}});
}

void runDevices(Invocation&) {
    AudioSystem::requireRunning();
    Emit::event("devices", {{"devices", Devices::inputs()}});
}
