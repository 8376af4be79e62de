#pragma once

// Whether the user allowed this application to record the system's audio, found out by trying: a tap
// that hears only this program listens while the program plays a quiet tone.

namespace PermissionProbe {

// Writes one "permission" event and ends the process with status 0, whatever happened.
[[noreturn]] void run();

}  // namespace PermissionProbe
