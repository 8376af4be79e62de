#include "frame/build_info_command.h"

#include "frame/emit.h"
#include "frame/invocation_guard.h"

void runBuildInfo(Invocation&) {
    Emit::event("build-info", {{"debug", InvocationGuard::isDebug}});
}
