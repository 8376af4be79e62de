#pragma once

// Views hold whatever bytes the widget put in them; what the host prints or draws must be UTF-8.

#include <string>
#include <string_view>

namespace widget_host {

// `text` with every byte sequence that is not UTF-8 replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace widget_host
