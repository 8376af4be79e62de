#pragma once

// The input devices a recording can take its microphone from.

#include <nlohmann/json.hpp>

#include <string_view>

namespace Devices {

// The unique identifiers of the temporary aggregate devices this program creates begin with this.
inline constexpr std::string_view ownDevicePrefix = "orvela.call-recorder";

// One five-key map ("uid", "name", "channels", "isDefault", "sampleRate") per device with input
// channels, in the system's order; the program's own aggregate devices are left out.
nlohmann::json inputs();

}  // namespace Devices
