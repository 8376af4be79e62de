#pragma once

// FFmpeg's services for the simulated Mac. They live in liborvela-media.so, loaded the first time one is
// needed, so that programs which never touch an audio file start without FFmpeg's many libraries.

#include <filesystem>
#include <string>
#include <vector>

#include "media/media_abi.h"

namespace platform::simulated {

struct MediaLibrary {
    const OrvelaMediaApi* api = nullptr;  // nothing when the library could not be loaded
    std::string loadFailure;              // then why, as the dynamic loader put it
};

const MediaLibrary& mediaLibrary();

// The whole audio file (any format FFmpeg reads) as one channel, the average of its channels, at
// `sampleRate`. Throws std::runtime_error saying why when it cannot be decoded.
std::vector<float> decodeMono(const std::filesystem::path& file, double sampleRate);

}  // namespace platform::simulated
