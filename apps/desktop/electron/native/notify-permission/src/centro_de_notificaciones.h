#pragma once

// The user-notification centre this process may ask, if any.

#include <platform/usernotifications.h>

namespace NotifyPermission {

// The process's centre when the process is an application (a main bundle with an identifier, whose path
// has the extension "app": a bare executable, a test runner or an extension is never asked) and the system
// gives one; null when either does not, the system's exception included.
platform::usernotifications::UNUserNotificationCenter* centroAlQuePreguntar();

}  // namespace NotifyPermission
