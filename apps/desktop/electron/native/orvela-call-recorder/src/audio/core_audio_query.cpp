#include "audio/core_audio_query.h"

#include <platform/foundation.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace CoreAudioQuery {
namespace ca = platform::coreaudio;

namespace {

template <typename Value>
std::optional<Value> fixedSize(AudioObjectID object, AudioObjectPropertySelector selector,
                               AudioObjectPropertyScope scope) {
    const auto where = address(selector, scope);
    Value value{};
    std::uint32_t size = sizeof value;
    if (ca::AudioObjectGetPropertyData(object, &where, 0, nullptr, &size, &value) != ca::kAudioHardwareNoError) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint32_t> sizeOf(AudioObjectID object, const AudioObjectPropertyAddress& where) {
    std::uint32_t size = 0;
    if (ca::AudioObjectGetPropertyDataSize(object, &where, 0, nullptr, &size) != ca::kAudioHardwareNoError ||
        size == 0) {
        return std::nullopt;
    }
    return size;
}

}  // namespace

AudioObjectPropertyAddress address(AudioObjectPropertySelector selector, AudioObjectPropertyScope scope) {
    return {selector, scope, ca::kAudioObjectPropertyElementMain};
}

bool has(AudioObjectID object, AudioObjectPropertySelector selector, AudioObjectPropertyScope scope) {
    const auto where = address(selector, scope);
    return ca::AudioObjectHasProperty(object, &where);
}

std::optional<std::uint32_t> uint32(AudioObjectID object, AudioObjectPropertySelector selector,
                                    AudioObjectPropertyScope scope) {
    return fixedSize<std::uint32_t>(object, selector, scope);
}

std::optional<std::int32_t> int32(AudioObjectID object, AudioObjectPropertySelector selector) {
    return fixedSize<std::int32_t>(object, selector, global);
}

std::optional<double> float64(AudioObjectID object, AudioObjectPropertySelector selector) {
    return fixedSize<double>(object, selector, global);
}

std::optional<std::string> string(AudioObjectID object, AudioObjectPropertySelector selector) {
    const auto reference = fixedSize<platform::foundation::StringRef>(object, selector, global);
    if (!reference || *reference == nullptr) return std::nullopt;
    auto text = platform::foundation::StringCopyUTF8(*reference);
    platform::foundation::StringRelease(*reference);
    return text;
}

std::vector<AudioObjectID> objectIDs(AudioObjectID object, AudioObjectPropertySelector selector,
                                     AudioObjectPropertyScope scope) {
    const auto where = address(selector, scope);
    const auto size = sizeOf(object, where);
    if (!size) return {};
    std::vector<AudioObjectID> ids(*size / sizeof(AudioObjectID), 0);
    auto capacity = static_cast<std::uint32_t>(ids.size() * sizeof(AudioObjectID));
    if (ca::AudioObjectGetPropertyData(object, &where, 0, nullptr, &capacity, ids.data()) !=
        ca::kAudioHardwareNoError) {
        return {};
    }
    return ids;
}

std::vector<std::int64_t> inputChannelLayout(AudioObjectID device) {
    const auto where = address(ca::kAudioDevicePropertyStreamConfiguration, ca::kAudioObjectPropertyScopeInput);
    auto size = sizeOf(device, where);
    if (!size) return {};
    // Held in an array of buffer lists so that the storage is aligned for one.
    const auto storage = std::make_unique<ca::AudioBufferList[]>(*size / sizeof(ca::AudioBufferList) + 1);
    if (ca::AudioObjectGetPropertyData(device, &where, 0, nullptr, &*size, storage.get()) !=
        ca::kAudioHardwareNoError) {
        return {};
    }
    // Only the buffers that the bytes written actually hold are read.
    const auto& list = storage[0];
    const std::size_t header = offsetof(ca::AudioBufferList, mBuffers);
    const std::size_t written = *size < header ? 0 : (*size - header) / sizeof(ca::AudioBuffer);
    std::vector<std::int64_t> channels;
    for (std::size_t i = 0; i < std::min<std::size_t>(list.mNumberBuffers, written); ++i) {
        channels.push_back(list.mBuffers[i].mNumberChannels);
    }
    return channels;
}

std::optional<AudioObjectID> defaultDevice(AudioObjectPropertySelector selector) {
    const auto device = uint32(ca::kAudioObjectSystemObject, selector);
    if (!device || *device == ca::kAudioObjectUnknown) return std::nullopt;
    return device;
}

ca::OSStatus deviceListStatus() {
    const auto where = address(ca::kAudioHardwarePropertyDevices);
    std::uint32_t size = 0;
    return ca::AudioObjectGetPropertyDataSize(ca::kAudioObjectSystemObject, &where, 0, nullptr, &size);
}

std::optional<AudioObjectID> deviceByUID(std::string_view uid) {
    for (const auto device : objectIDs(ca::kAudioObjectSystemObject, ca::kAudioHardwarePropertyDevices)) {
        if (string(device, ca::kAudioDevicePropertyDeviceUID) == uid) return device;
    }
    return std::nullopt;
}

}  // namespace CoreAudioQuery
