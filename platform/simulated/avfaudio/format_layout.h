#pragma once

#include <platform/avfaudio.h>

#include "media/media_abi.h"

namespace platform::avfaudio {

// How the media library is told where a buffer's samples are.
OrvelaMediaLayout layoutOf(const AVAudioFormat& format);

// Whether buffers of the two formats hold their samples alike.
bool sameLayout(const AVAudioFormat& one, const AVAudioFormat& other);

}  // namespace platform::avfaudio
