#pragma once

// The processes that carry a phone or FaceTime call: recognised from the outside, as audio clients.

#include "audio/audio_process_info.h"

namespace Telephony {

// Whether the process is one of the call processes: by its bundle identifier or, for those without one,
// by its executable name. Whole texts only; no prefixes, no case folding.
bool matches(const AudioProcessInfo& process);

// Whether a call process is capturing, or playing, audio now, by the audio system's process list.
bool callAppCapturing();
bool callAppPlaying();

}  // namespace Telephony
