#pragma once

#include <platform/avfaudio.h>

#include <string>

namespace platform::avfaudio {

// Fills in the caller's error, when it passed one.
inline void report(NSError* error, std::string description) {
    if (error) error->localizedDescription = std::move(description);
}

}  // namespace platform::avfaudio
