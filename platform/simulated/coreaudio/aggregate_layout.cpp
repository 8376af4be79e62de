#include "coreaudio/aggregate_layout.h"

#include <algorithm>

namespace platform::simulated {

std::vector<InputStream> inputStreams(const AggregateObject& aggregate, const std::vector<TapObject>& taps,
                                      const Audio& audio) {
    std::vector<InputStream> deviceStreams;
    std::vector<const Device*> joined;
    for (const auto& uid : aggregate.subdeviceUIDs) {
        const auto* device = audio.deviceWithUid(uid);
        // A device named twice (a headset that is both the output and the microphone) joins once.
        if (device == nullptr || std::find(joined.begin(), joined.end(), device) != joined.end()) continue;
        joined.push_back(device);
        std::uint32_t first = 0;
        for (const auto channels : device->input) {
            deviceStreams.push_back({device, nullptr, first, channels});
            first += channels;
        }
    }
    std::vector<InputStream> tapStreams;
    if (!audio.failures.aggregateWithoutTap) {
        for (const auto& tap : taps) tapStreams.push_back({nullptr, &tap, 0, 2});
    }
    auto& first = audio.tapFirst ? tapStreams : deviceStreams;
    auto& second = audio.tapFirst ? deviceStreams : tapStreams;
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// An audio server that no longer answers delivers nothing to anyone.
bool delivers(const AggregateObject& aggregate, const Audio& audio) {
    if (audio.failures.hardwareNotRunning) return false;
    return std::all_of(aggregate.subdeviceUIDs.begin(), aggregate.subdeviceUIDs.end(), [&audio](const auto& uid) {
        const auto* device = audio.deviceWithUid(uid);
        return device != nullptr && device->delivers && device->alive;
    });
}

}  // namespace platform::simulated
