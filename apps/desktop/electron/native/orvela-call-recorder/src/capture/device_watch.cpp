#include "capture/device_watch.h"

#include <platform/dispatch.h>

#include <algorithm>

#include "audio/core_audio_query.h"
#include "events/emit.h"

namespace ca = platform::coreaudio;

ca::OSStatus DeviceWatch::watch(Devices devices, std::function<void()> changed) {
    stop();
    devices_ = std::move(devices);
    std::vector<ca::AudioObjectID> alive{devices_.output};
    if (devices_.microphone && *devices_.microphone != devices_.output) alive.push_back(*devices_.microphone);
    std::vector<Listener> wanted{
        {ca::kAudioObjectSystemObject, CoreAudioQuery::address(ca::kAudioHardwarePropertyDevices)}};
    for (const auto device : alive)
        wanted.push_back({device, CoreAudioQuery::address(ca::kAudioDevicePropertyDeviceIsAlive)});
    ca::OSStatus firstFailure = ca::kAudioHardwareNoError;
    for (auto& listener : wanted) {
        const auto status = ca::AudioObjectAddPropertyListenerBlock(
            listener.object, &listener.address, platform::dispatch::Queue::main(),
            [changed](std::uint32_t, const ca::AudioObjectPropertyAddress*) { changed(); }, &listener.id);
        if (status == ca::kAudioHardwareNoError) {
            listeners_.push_back(listener);
        } else if (firstFailure == ca::kAudioHardwareNoError) {
            firstFailure = status;
        }
    }
    return firstFailure;
}

void DeviceWatch::stop() {
    for (const auto& listener : listeners_) {
        const auto status = ca::AudioObjectRemovePropertyListenerBlock(listener.object, &listener.address,
                                                                       platform::dispatch::Queue::main(), listener.id);
        if (status != ca::kAudioHardwareNoError) {
            Emit::debug("[record] No se pudo dejar de escuchar un dispositivo (estado " + std::to_string(status) + ")");
        }
    }
    listeners_.clear();
}

bool DeviceWatch::gone(ca::AudioObjectID device) {
    const auto listed = CoreAudioQuery::objectIDs(ca::kAudioObjectSystemObject, ca::kAudioHardwarePropertyDevices);
    return std::find(listed.begin(), listed.end(), device) == listed.end() ||
           CoreAudioQuery::uint32(device, ca::kAudioDevicePropertyDeviceIsAlive).value_or(0) == 0;
}
