#pragma once

#include <string_view>

namespace platform::simulated {

// A quiet Mac: built-in microphone and speakers, a browser that is not playing, no call, accessibility
// not granted, system-audio recording allowed.
extern const std::string_view defaultWorld;

}  // namespace platform::simulated
