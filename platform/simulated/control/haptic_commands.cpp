#include "control/commands.h"

namespace platform::simulated::control {

Area hapticsArea() {
    return {{}, [] {}};
}

}  // namespace platform::simulated::control
