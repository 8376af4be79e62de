#include "cli/usage.h"

#include "events/emit.h"

void usage() {
    Emit::debug(usageText);
    Emit::exit(2);
}
