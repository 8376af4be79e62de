#include "coreaudio/property_value.h"

#include <platform/foundation.h>

#include <algorithm>
#include <cstring>

namespace platform::audio {
namespace {

template <typename Scalar>
coreaudio::OSStatus writeScalar(const Scalar& value, std::uint32_t* ioSize, void* out) {
    if (*ioSize < sizeof value) return coreaudio::kAudioHardwareBadPropertySizeError;
    std::memcpy(out, &value, sizeof value);
    *ioSize = sizeof value;
    return coreaudio::kAudioHardwareNoError;
}

struct Size {
    std::uint32_t operator()(const std::string&) const { return sizeof(foundation::StringRef); }
    std::uint32_t operator()(const ObjectList& list) const {
        return static_cast<std::uint32_t>(list.ids.size() * sizeof(coreaudio::AudioObjectID));
    }
    std::uint32_t operator()(const StreamConfiguration& streams) const {
        return static_cast<std::uint32_t>(
            coreaudio::audioBufferListSize(static_cast<std::uint32_t>(streams.channelsPerStream.size())));
    }
    template <typename Scalar>
    std::uint32_t operator()(const Scalar& value) const {
        return sizeof value;
    }
};

struct Writer {
    std::uint32_t* ioSize;
    void* out;

    coreaudio::OSStatus operator()(const std::string& text) const {
        if (*ioSize < sizeof(foundation::StringRef)) return coreaudio::kAudioHardwareBadPropertySizeError;
        return writeScalar(foundation::StringCreateWithUTF8(text), ioSize, out);
    }

    coreaudio::OSStatus operator()(const ObjectList& list) const {
        const auto fitting = std::min<std::size_t>(list.ids.size(), *ioSize / sizeof(coreaudio::AudioObjectID));
        std::memcpy(out, list.ids.data(), fitting * sizeof(coreaudio::AudioObjectID));
        *ioSize = static_cast<std::uint32_t>(fitting * sizeof(coreaudio::AudioObjectID));
        return coreaudio::kAudioHardwareNoError;
    }

    coreaudio::OSStatus operator()(const StreamConfiguration& streams) const {
        const auto count = static_cast<std::uint32_t>(streams.channelsPerStream.size());
        const auto size = static_cast<std::uint32_t>(coreaudio::audioBufferListSize(count));
        if (*ioSize < size) return coreaudio::kAudioHardwareBadPropertySizeError;
        std::memset(out, 0, size);
        auto* list = static_cast<coreaudio::AudioBufferList*>(out);
        list->mNumberBuffers = count;
        for (std::uint32_t i = 0; i < count; ++i) list->mBuffers[i].mNumberChannels = streams.channelsPerStream[i];
        *ioSize = size;
        return coreaudio::kAudioHardwareNoError;
    }

    template <typename Scalar>
    coreaudio::OSStatus operator()(const Scalar& value) const {
        return writeScalar(value, ioSize, out);
    }
};

}  // namespace

std::uint32_t byteSize(const PropertyValue& value) {
    return std::visit(Size{}, value);
}

coreaudio::OSStatus writeValue(const PropertyValue& value, std::uint32_t* ioSize, void* out) {
    return std::visit(Writer{ioSize, out}, value);
}

}  // namespace platform::audio
