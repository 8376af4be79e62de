#include "control/commands.h"

namespace platform::simulated::control {

Area windowsArea() {
    return {{}, [] {}};
}

}  // namespace platform::simulated::control
