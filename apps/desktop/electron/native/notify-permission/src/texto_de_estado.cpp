#include "texto_de_estado.h"

#include <platform/usernotifications.h>

namespace NotifyPermission {

namespace un = platform::usernotifications;

std::string_view TextoDeEstado(std::int64_t estado) {
    switch (estado) {
        case un::UNAuthorizationStatusNotDetermined:
            return "not-determined";
        case un::UNAuthorizationStatusDenied:
            return "denied";
        case un::UNAuthorizationStatusAuthorized:
            return "granted";
        case un::UNAuthorizationStatusProvisional:
            return "provisional";
        default:
            return "unknown";
    }
}

}  // namespace NotifyPermission
