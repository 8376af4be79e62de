#include "control/commands.h"

namespace platform::simulated::control {

Area activationArea() {
    return {{}, [] {}};
}

}  // namespace platform::simulated::control
