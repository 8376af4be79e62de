#pragma once

// Typed reads of audio system properties. A read that fails gives an absent value or an empty list and
// the caller decides what absence means. Stateless; can be called on any thread.

#include <platform/coreaudio.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CoreAudioQuery {

using platform::coreaudio::AudioObjectID;
using platform::coreaudio::AudioObjectPropertyAddress;
using platform::coreaudio::AudioObjectPropertyScope;
using platform::coreaudio::AudioObjectPropertySelector;

inline constexpr AudioObjectPropertyScope global = platform::coreaudio::kAudioObjectPropertyScopeGlobal;

AudioObjectPropertyAddress address(AudioObjectPropertySelector selector, AudioObjectPropertyScope scope = global);

bool has(AudioObjectID object, AudioObjectPropertySelector selector, AudioObjectPropertyScope scope = global);

// Fixed-size values read into a zeroed value of their size: 0 is a value like any other.
std::optional<std::uint32_t> uint32(AudioObjectID object, AudioObjectPropertySelector selector,
                                    AudioObjectPropertyScope scope = global);
std::optional<std::int32_t> int32(AudioObjectID object, AudioObjectPropertySelector selector);
std::optional<double> float64(AudioObjectID object, AudioObjectPropertySelector selector);

// A text property: absent when the read fails or gives no text.
std::optional<std::string> string(AudioObjectID object, AudioObjectPropertySelector selector);

// A list of objects in the order the system gives them; empty on any failure.
std::vector<AudioObjectID> objectIDs(AudioObjectID object, AudioObjectPropertySelector selector,
                                     AudioObjectPropertyScope scope = global);

// The channel count of each input stream of a device; empty on any failure.
std::vector<std::int64_t> inputChannelLayout(AudioObjectID device);

// A default device of the system; absent when the read fails or there is none.
std::optional<AudioObjectID> defaultDevice(AudioObjectPropertySelector selector);

// The status of a read of the system's device list: unlike an empty list, it tells an audio system that is
// not there (kAudioHardwareNotRunningError).
platform::coreaudio::OSStatus deviceListStatus();

// The first device, in the system's order, whose unique identifier is exactly `uid`.
std::optional<AudioObjectID> deviceByUID(std::string_view uid);

}  // namespace CoreAudioQuery
