#include "audio/devices.h"

#include <numeric>

#include "audio/core_audio_query.h"

namespace Devices {
namespace ca = platform::coreaudio;

nlohmann::json inputs() {
    const auto defaultInput = CoreAudioQuery::defaultDevice(ca::kAudioHardwarePropertyDefaultInputDevice);
    auto devices = nlohmann::json::array();
    for (const auto device :
         CoreAudioQuery::objectIDs(ca::kAudioObjectSystemObject, ca::kAudioHardwarePropertyDevices)) {
        const auto layout = CoreAudioQuery::inputChannelLayout(device);
        const auto channels = std::accumulate(layout.begin(), layout.end(), std::int64_t{0});
        if (channels < 1) continue;
        auto uid = CoreAudioQuery::string(device, ca::kAudioDevicePropertyDeviceUID).value_or("");
        if (uid.starts_with(ownDevicePrefix)) continue;
        devices.push_back(
            {{"uid", std::move(uid)},
             {"name", CoreAudioQuery::string(device, ca::kAudioObjectPropertyName).value_or("")},
             {"channels", channels},
             {"isDefault", defaultInput == device},
             {"sampleRate", CoreAudioQuery::float64(device, ca::kAudioDevicePropertyNominalSampleRate).value_or(0.0)}});
    }
    return devices;
}

}  // namespace Devices
