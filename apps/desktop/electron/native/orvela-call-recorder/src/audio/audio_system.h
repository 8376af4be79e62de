#pragma once

// Whether the audio system is there at all, asked before a command reads or builds anything of it: without
// an audio server, an empty listing or a missing microphone would be told where the truth is that nothing
// answered.

namespace AudioSystem {

// Returns when an audio server answers; otherwise writes one "error" event ("audio-unavailable") and ends
// the process with status 1.
void requireRunning();

}  // namespace AudioSystem
