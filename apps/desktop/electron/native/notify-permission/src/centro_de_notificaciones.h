#pragma once

// Whether this process may ask the user-notification centre at all, and the centre to ask.

#include <platform/usernotifications.h>

namespace NotifyPermission {

// True only when the process has a main bundle with an identifier and a path whose extension is exactly
// "app": an application. A bare executable, a test runner or an extension is never asked.
bool SePuedePreguntar();

// The process's centre when `SePuedePreguntar()` holds and the system gives one; null when either does not,
// the system's exception included.
platform::usernotifications::UNUserNotificationCenter* centroAlQuePreguntar();

}  // namespace NotifyPermission
