#pragma once

// One property value of the audio system and how it is written into a caller's buffer.

#include <platform/coreaudio.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform::audio {

struct ObjectList {
    std::vector<coreaudio::AudioObjectID> ids;

    bool operator==(const ObjectList&) const = default;
};
struct StreamConfiguration {
    std::vector<std::uint32_t> channelsPerStream;

    bool operator==(const StreamConfiguration&) const = default;
};

using PropertyValue = std::variant<std::uint32_t, std::int32_t, double, std::string, ObjectList, StreamConfiguration>;

// A value, or the status a read of it fails with.
struct PropertyAnswer {
    coreaudio::OSStatus status = coreaudio::kAudioHardwareNoError;
    PropertyValue value;

    static PropertyAnswer failure(coreaudio::OSStatus status) { return {status, std::uint32_t{0}}; }

    bool operator==(const PropertyAnswer&) const = default;
};

// The byte size of the value as the platform reports it.
std::uint32_t byteSize(const PropertyValue& value);

// Writes the value into `out`, whose capacity is `*ioSize`, and sets `*ioSize` to the bytes written. A
// list is cut to the whole entries that fit; any other value needs its full size. Texts are written as a
// new reference that the caller owns.
coreaudio::OSStatus writeValue(const PropertyValue& value, std::uint32_t* ioSize, void* out);

}  // namespace platform::audio
