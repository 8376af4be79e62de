#pragma once

// The process's main bundle: the application bundle that holds its executable, until a host loads a widget
// extension, whose bundle it is from then on.

#include <string>

#include "foundation/info_plist.h"

namespace platform::simulated {

// Makes the bundle at `path` whose Info.plist this is the main bundle, in place of the one before. Can be
// called on any thread.
void replaceMainBundle(const std::string& path, InfoDictionary info);

}  // namespace platform::simulated
