// The property interface of the simulated audio system: the system object, devices and processes as the
// world describes them at this moment.

#include "coreaudio/hardware_properties.h"

#include "coreaudio/property_access.h"

#include "coreaudio/aggregate_layout.h"
#include "coreaudio/audio_runtime.h"

namespace platform::coreaudio {
namespace {

using audio::PropertyAnswer;

template <typename Value>
PropertyAnswer valueOrMissing(const std::optional<Value>& value) {
    if (!value) return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    return {kAudioHardwareNoError, *value};
}

std::uint32_t deviceIdOf(const simulated::Audio& audio, const std::optional<std::string>& uid) {
    const auto* device = audio.deviceWithUid(uid);
    return device == nullptr ? kAudioObjectUnknown : device->id;
}

PropertyAnswer systemProperty(const simulated::Audio& audio, AudioObjectPropertySelector selector) {
    switch (selector) {
        case kAudioHardwarePropertyProcessObjectList: {
            audio::ObjectList list;
            for (const auto& process : audio.processes) list.ids.push_back(process.objectId);
            if (const auto self = simulated::AudioRuntime::instance().selfProcess()) list.ids.push_back(self->objectId);
            return {kAudioHardwareNoError, list};
        }
        case kAudioHardwarePropertyDevices: {
            audio::ObjectList list;
            for (const auto& device : audio.devices) list.ids.push_back(device.id);
            for (const auto& aggregate : simulated::AudioRuntime::instance().aggregates()) {
                list.ids.push_back(aggregate.id);
            }
            return {kAudioHardwareNoError, list};
        }
        case kAudioHardwarePropertyDefaultInputDevice:
            return {kAudioHardwareNoError, deviceIdOf(audio, audio.defaultInput)};
        case kAudioHardwarePropertyDefaultOutputDevice:
            return {kAudioHardwareNoError, deviceIdOf(audio, audio.defaultOutput)};
        default:
            return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    }
}

PropertyAnswer deviceProperty(const simulated::Device& device, AudioObjectPropertySelector selector) {
    switch (selector) {
        case kAudioDevicePropertyDeviceUID:
            return valueOrMissing(device.uid);
        case kAudioObjectPropertyName:
            return valueOrMissing(device.name);
        case kAudioDevicePropertyNominalSampleRate:
            return valueOrMissing(device.sampleRate);
        case kAudioDevicePropertyDeviceIsAlive:
            return {kAudioHardwareNoError, std::uint32_t{device.alive}};
        default:
            return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    }
}

PropertyAnswer streamConfiguration(const simulated::Device& device, AudioObjectPropertyScope scope) {
    if (scope == kAudioObjectPropertyScopeInput)
        return {kAudioHardwareNoError, audio::StreamConfiguration{device.input}};
    if (scope == kAudioObjectPropertyScopeOutput) {
        return {kAudioHardwareNoError, audio::StreamConfiguration{device.output}};
    }
    return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
}

PropertyAnswer processProperty(const simulated::Process& process, AudioObjectPropertySelector selector) {
    switch (selector) {
        case kAudioProcessPropertyPID:
            return valueOrMissing(process.pid);
        case kAudioProcessPropertyBundleID:
            return valueOrMissing(process.bundleId);
        case kAudioProcessPropertyIsRunningInput:
            return {kAudioHardwareNoError, std::uint32_t{process.input}};
        case kAudioProcessPropertyIsRunningOutput:
            return {kAudioHardwareNoError, std::uint32_t{process.output}};
        default:
            return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    }
}

// An aggregate device answers like a device: its streams are its sub-devices' and its taps' (as they are
// now), its rate is its master's.
PropertyAnswer aggregateProperty(const simulated::AggregateObject& aggregate, const simulated::Audio& audio,
                                 const AudioObjectPropertyAddress& address) {
    if (address.mSelector == kAudioDevicePropertyStreamConfiguration) {
        if (address.mScope == kAudioObjectPropertyScopeOutput) {
            return {kAudioHardwareNoError, audio::StreamConfiguration{}};
        }
        if (address.mScope != kAudioObjectPropertyScopeInput) {
            return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
        }
        const auto taps = simulated::AudioRuntime::instance().tapsOf(aggregate);
        audio::StreamConfiguration streams;
        for (const auto& stream : simulated::inputStreams(aggregate, taps, audio)) {
            streams.channelsPerStream.push_back(stream.channels);
        }
        return {kAudioHardwareNoError, streams};
    }
    if (address.mScope != kAudioObjectPropertyScopeGlobal) {
        return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    }
    switch (address.mSelector) {
        case kAudioDevicePropertyDeviceUID:
            return {kAudioHardwareNoError, aggregate.uid};
        case kAudioObjectPropertyName:
            return {kAudioHardwareNoError, aggregate.name};
        case kAudioDevicePropertyNominalSampleRate: {
            const auto* master = audio.deviceWithUid(aggregate.masterUID);
            return valueOrMissing(master == nullptr ? std::nullopt : master->sampleRate);
        }
        case kAudioDevicePropertyDeviceIsAlive:
            return {kAudioHardwareNoError, std::uint32_t{1}};
        default:
            return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    }
}

// This process while it captures or plays: its pid, no bundle.
PropertyAnswer selfProcessProperty(const simulated::SelfProcess& self, AudioObjectPropertySelector selector) {
    switch (selector) {
        case kAudioProcessPropertyPID:
            return {kAudioHardwareNoError, self.pid};
        case kAudioProcessPropertyIsRunningInput:
            return {kAudioHardwareNoError, std::uint32_t{self.capturing}};
        case kAudioProcessPropertyIsRunningOutput:
            return {kAudioHardwareNoError, std::uint32_t{self.playing}};
        default:
            return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    }
}

PropertyAnswer runtimeProperty(AudioObjectID object, const simulated::Audio& audio,
                               const AudioObjectPropertyAddress& address) {
    auto& runtime = simulated::AudioRuntime::instance();
    if (const auto aggregate = runtime.aggregate(object)) return aggregateProperty(*aggregate, audio, address);
    const auto self = runtime.selfProcess();
    if (self && self->objectId == object) {
        if (address.mScope != kAudioObjectPropertyScopeGlobal) {
            return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
        }
        return selfProcessProperty(*self, address.mSelector);
    }
    return PropertyAnswer::failure(kAudioHardwareBadObjectError);
}

}  // namespace
}  // namespace platform::coreaudio

namespace platform::simulated {

// Only the stream configuration depends on the scope; every other property lives in the global scope. The
// system object is the audio server itself: while none runs, nothing of it can be read.
audio::PropertyAnswer propertyAnswer(const Audio& audio, coreaudio::AudioObjectID object,
                                     const coreaudio::AudioObjectPropertyAddress& address) {
    using namespace coreaudio;
    using platform::audio::PropertyAnswer;
    if (object == kAudioObjectSystemObject && audio.failures.hardwareNotRunning) {
        return PropertyAnswer::failure(kAudioHardwareNotRunningError);
    }
    if (address.mElement != kAudioObjectPropertyElementMain) {
        return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    }
    const auto* device = audio.deviceWithId(object);
    const auto* process = audio.processWithObjectId(object);
    if (object != kAudioObjectSystemObject && device == nullptr && process == nullptr) {
        return runtimeProperty(object, audio, address);
    }
    if (device != nullptr && address.mSelector == kAudioDevicePropertyStreamConfiguration) {
        return streamConfiguration(*device, address.mScope);
    }
    if (address.mScope != kAudioObjectPropertyScopeGlobal) {
        return PropertyAnswer::failure(kAudioHardwareUnknownPropertyError);
    }
    if (object == kAudioObjectSystemObject) return systemProperty(audio, address.mSelector);
    if (device != nullptr) return deviceProperty(*device, address.mSelector);
    return processProperty(*process, address.mSelector);
}

// Only an object the system does not have answers kAudioHardwareBadObjectError, whatever is asked of it.
bool objectExists(const Audio& audio, coreaudio::AudioObjectID object) {
    const coreaudio::AudioObjectPropertyAddress name{coreaudio::kAudioObjectPropertyName,
                                                     coreaudio::kAudioObjectPropertyScopeGlobal,
                                                     coreaudio::kAudioObjectPropertyElementMain};
    return propertyAnswer(audio, object, name).status != coreaudio::kAudioHardwareBadObjectError;
}

}  // namespace platform::simulated

namespace platform::audio {

PropertyAnswer currentAnswer(coreaudio::AudioObjectID object, const coreaudio::AudioObjectPropertyAddress& address) {
    return simulated::propertyAnswer(simulated::World::instance().now().audio, object, address);
}

}  // namespace platform::audio
