#include "frame/usage.h"

#include <platform/dispatch.h>

#include "frame/emit.h"

void usage() {
    Emit::debug(usageText);
    platform::dispatch::exitProcess(2);
}
