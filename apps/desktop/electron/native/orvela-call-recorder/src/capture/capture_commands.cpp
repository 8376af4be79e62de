#include "capture/capture_commands.h"

#include "audio/audio_system.h"
#include "capture/permission_probe.h"
#include "capture/recorder.h"
#include "cli/output_location.h"
#include "cli/usage.h"

void runRecord(Invocation& invocation) {
    const auto output = invocation.arguments.value("--output");
    if (!output) usage();
    auto path = InvocationGuard::validatedOutput(*output);
    auto options = RecordOptions::read(std::move(path), invocation.arguments);
    AudioSystem::requireRunning();
    const auto recorder = std::make_shared<Recorder>(std::move(options));
    recorder->run();
}

void runPermission(Invocation&) {
    PermissionProbe::run();
}
