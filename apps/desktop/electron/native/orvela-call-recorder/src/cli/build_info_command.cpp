#include "cli/build_info_command.h"

#include "cli/invocation_guard.h"
#include "events/emit.h"

void runBuildInfo(Invocation&) {
    Emit::event("build-info", {{"debug", InvocationGuard::isDebug}});
}
