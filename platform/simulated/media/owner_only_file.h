#pragma once

#include <filesystem>

#include "descriptor.h"

namespace platform::simulated::media {

// Files are opened here rather than by FFmpeg so that they are owner-only from their first instant, a symbolic
// link planted in their place is refused, and a FIFO or a device there is refused without waiting on it.

// `path` created, or emptied when it is a regular file already, for writing and reading back. Throws
// std::runtime_error describing why it cannot be.
Descriptor createOwnerOnly(const std::filesystem::path& path);

}  // namespace platform::simulated::media
