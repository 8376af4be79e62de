#pragma once

// The devices a capture graph is built on, and the system's notices about them: the device list, and
// whether each of the graph's devices is alive. A notice only says that something may have changed; the
// recorder then asks which device is gone. The default devices are not watched: a graph holds its devices
// themselves and its tap hears every output, so a new default (headphones plugged in while the speakers
// stay) changes nothing it records. Main queue only; notices are delivered there.

#include <platform/coreaudio.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DeviceWatch {
public:
    struct Devices {
        std::optional<platform::coreaudio::AudioObjectID> microphone;  // none without a microphone
        std::string microphoneUID;                                     // empty without a microphone
        platform::coreaudio::AudioObjectID output = 0;                 // the aggregate's main device
    };

    DeviceWatch() = default;
    ~DeviceWatch() { stop(); }
    DeviceWatch(const DeviceWatch&) = delete;
    DeviceWatch& operator=(const DeviceWatch&) = delete;

    // Watches `devices` in place of any earlier ones; `changed` runs on the main queue after each notice.
    // The status of the first listener that could not be added (the others are added all the same).
    platform::coreaudio::OSStatus watch(Devices devices, std::function<void()> changed);

    // Removes every listener; the devices stay known. Safe at any time and more than once.
    void stop();

    bool microphoneGone() const { return devices_.microphone && gone(*devices_.microphone); }
    bool outputGone() const { return gone(devices_.output); }
    const std::string& microphoneUID() const { return devices_.microphoneUID; }

private:
    struct Listener {
        platform::coreaudio::AudioObjectID object;
        platform::coreaudio::AudioObjectPropertyAddress address;
        platform::coreaudio::AudioObjectPropertyListenerID id;
    };

    // Left the system's device list, or reports itself dead.
    static bool gone(platform::coreaudio::AudioObjectID device);

    Devices devices_;
    std::vector<Listener> listeners_;
};
