#include "cli/usage.h"

#include <platform/dispatch.h>

#include "events/emit.h"

void usage() {
    Emit::debug(usageText);
    platform::dispatch::exitProcess(2);
}
