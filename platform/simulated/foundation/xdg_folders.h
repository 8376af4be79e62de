#pragma once

// The XDG base folders that play the Mac's per-user folders.

#include <optional>
#include <string>

namespace platform::simulated {

// $VARIABLE when it is an absolute path (the XDG rules ignore a relative one), else $HOME followed by
// `belowHome` ("/.config"); nothing without either.
std::optional<std::string> xdgFolder(const char* variable, const char* belowHome);

}  // namespace platform::simulated
