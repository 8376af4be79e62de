#pragma once

#include <platform/appkit.h>

#include <optional>
#include <string_view>

namespace StatusItemNative {

// The sRGB colour of a "#RRGGBB" text: "#" and spaces around it are dropped, six characters must remain,
// and they are read as a hexadecimal number as far as its digits go ("12zz56" is 0x12). Nothing for a
// text that names no colour.
std::optional<platform::appkit::NSColor> ColorFromHex(std::string_view text);

}  // namespace StatusItemNative
