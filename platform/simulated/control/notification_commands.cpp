#include "control/commands.h"

namespace platform::simulated::control {

Area notificationsArea() {
    return {{}, [] {}};
}

}  // namespace platform::simulated::control
