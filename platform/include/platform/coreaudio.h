#pragma once

// The audio hardware layer: objects (the system, devices, processes) with properties addressed by
// selector, scope and element. Every operation answers with a status; 0 is success. Can be called on
// any thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dispatch.h"

namespace platform::coreaudio {

using OSStatus = std::int32_t;
using AudioObjectID = std::uint32_t;
using AudioObjectPropertySelector = std::uint32_t;
using AudioObjectPropertyScope = std::uint32_t;
using AudioObjectPropertyElement = std::uint32_t;

// Four ASCII characters packed big-endian: the first character is the most significant byte.
constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

struct AudioObjectPropertyAddress {
    AudioObjectPropertySelector mSelector;
    AudioObjectPropertyScope mScope;
    AudioObjectPropertyElement mElement;
};

// One buffer of a stream configuration: its channel count, and in audio callbacks its samples.
struct AudioBuffer {
    std::uint32_t mNumberChannels;
    std::uint32_t mDataByteSize;
    void* mData;
};

// A count followed by that many buffers; `mBuffers` is declared with one entry and continues past it.
struct AudioBufferList {
    std::uint32_t mNumberBuffers;
    AudioBuffer mBuffers[1];
};

// The byte size of a buffer list holding `buffers` buffers.
constexpr std::size_t audioBufferListSize(std::uint32_t buffers) {
    return offsetof(AudioBufferList, mBuffers) + sizeof(AudioBuffer) * buffers;
}

inline constexpr AudioObjectID kAudioObjectUnknown = 0;
inline constexpr AudioObjectID kAudioObjectSystemObject = 1;
inline constexpr AudioObjectPropertyElement kAudioObjectPropertyElementMain = 0;

inline constexpr OSStatus kAudioHardwareNoError = 0;
inline constexpr OSStatus kAudioHardwareUnknownPropertyError = static_cast<OSStatus>(fourCharCode("who?"));
inline constexpr OSStatus kAudioHardwareBadPropertySizeError = static_cast<OSStatus>(fourCharCode("!siz"));
inline constexpr OSStatus kAudioHardwareBadObjectError = static_cast<OSStatus>(fourCharCode("!obj"));
inline constexpr OSStatus kAudioHardwareIllegalOperationError = static_cast<OSStatus>(fourCharCode("nope"));
// Every read of the system object, and every creation of taps, aggregate devices and IO procedures, fails
// with this while no audio server answers.
inline constexpr OSStatus kAudioHardwareNotRunningError = static_cast<OSStatus>(fourCharCode("stop"));
inline constexpr OSStatus kAudio_ParamError = -50;

inline constexpr AudioObjectPropertyScope kAudioObjectPropertyScopeGlobal = fourCharCode("glob");
inline constexpr AudioObjectPropertyScope kAudioObjectPropertyScopeInput = fourCharCode("inpt");
inline constexpr AudioObjectPropertyScope kAudioObjectPropertyScopeOutput = fourCharCode("outp");

// System object: lists of object identifiers, and default devices (0 when there is none).
inline constexpr AudioObjectPropertySelector kAudioHardwarePropertyProcessObjectList = fourCharCode("prs#");
inline constexpr AudioObjectPropertySelector kAudioHardwarePropertyDevices = fourCharCode("dev#");
inline constexpr AudioObjectPropertySelector kAudioHardwarePropertyDefaultInputDevice = fourCharCode("dIn ");
inline constexpr AudioObjectPropertySelector kAudioHardwarePropertyDefaultOutputDevice = fourCharCode("dOut");

// Process objects: pid (signed 32-bit), bundle identifier (text), running flags (unsigned 32-bit).
inline constexpr AudioObjectPropertySelector kAudioProcessPropertyPID = fourCharCode("ppid");
inline constexpr AudioObjectPropertySelector kAudioProcessPropertyBundleID = fourCharCode("pbid");
inline constexpr AudioObjectPropertySelector kAudioProcessPropertyIsRunningInput = fourCharCode("piri");
inline constexpr AudioObjectPropertySelector kAudioProcessPropertyIsRunningOutput = fourCharCode("piro");

// Device objects: identifier and name (texts), nominal rate (64-bit float), stream configuration (an
// AudioBufferList in input or output scope).
inline constexpr AudioObjectPropertySelector kAudioDevicePropertyDeviceUID = fourCharCode("uid ");
inline constexpr AudioObjectPropertySelector kAudioObjectPropertyName = fourCharCode("lnam");
inline constexpr AudioObjectPropertySelector kAudioDevicePropertyNominalSampleRate = fourCharCode("nsrt");
inline constexpr AudioObjectPropertySelector kAudioDevicePropertyStreamConfiguration = fourCharCode("slay");
// Whether a device still works (unsigned 32-bit, 1 or 0). A device that has left the system cannot be read
// at all; one still listed may report 0 on its way out.
inline constexpr AudioObjectPropertySelector kAudioDevicePropertyDeviceIsAlive = fourCharCode("livn");

// Text properties are read as one 8-byte reference (platform::foundation::StringRef) that the caller
// owns and releases.

bool AudioObjectHasProperty(AudioObjectID object, const AudioObjectPropertyAddress* address);

OSStatus AudioObjectGetPropertyDataSize(AudioObjectID object, const AudioObjectPropertyAddress* address,
                                        std::uint32_t qualifierSize, const void* qualifier, std::uint32_t* outDataSize);

// `ioDataSize` is the capacity of `outData` on the way in and the bytes written on the way out. A list
// is cut to the whole entries that fit; any other value needs its full size.
OSStatus AudioObjectGetPropertyData(AudioObjectID object, const AudioObjectPropertyAddress* address,
                                    std::uint32_t qualifierSize, const void* qualifier, std::uint32_t* ioDataSize,
                                    void* outData);

// Property listeners: the block is called on the given queue after the property at the address changes,
// with the addresses that changed (here always the one it listens to). It watches the value, not the
// object: a device that leaves the system changes its properties too, as they can no longer be read.
// Calls may be merged, and one may come without a change to see. Adding answers with a handle, which
// removal takes with the same object, address and queue. Once removal has returned no new call is
// queued, but one already queued may still run: the block must hold what it reaches weakly. Adding to an
// object the system does not have fails with kAudioHardwareBadObjectError; removing what was not added,
// or with another object, address or queue, with kAudioHardwareIllegalOperationError.

using AudioObjectPropertyListenerBlock =
    std::function<void(std::uint32_t inNumberAddresses, const AudioObjectPropertyAddress* inAddresses)>;

struct AudioObjectPropertyListener;
using AudioObjectPropertyListenerID = AudioObjectPropertyListener*;

OSStatus AudioObjectAddPropertyListenerBlock(AudioObjectID object, const AudioObjectPropertyAddress* address,
                                             const dispatch::Queue& queue, AudioObjectPropertyListenerBlock block,
                                             AudioObjectPropertyListenerID* outListener);
OSStatus AudioObjectRemovePropertyListenerBlock(AudioObjectID object, const AudioObjectPropertyAddress* address,
                                                const dispatch::Queue& queue, AudioObjectPropertyListenerID listener);

// Process taps: a stereo mix-down of what processes play.

enum class CATapMuteBehavior : std::int32_t { unmuted = 0, muted = 1, mutedWhenTapped = 2 };

class CATapDescription {
public:
    // Every process's output except that of the listed process objects, mixed to stereo. The description
    // gets a fresh UUID, the tap's identity in an aggregate device's tap list.
    static CATapDescription stereoGlobalTapButExcludeProcesses(std::vector<AudioObjectID> processes);

    void setName(std::string name) { name_ = std::move(name); }
    void setPrivate(bool isPrivate) { private_ = isPrivate; }
    void setMuteBehavior(CATapMuteBehavior behavior) { muteBehavior_ = behavior; }

    const std::string& name() const { return name_; }
    bool isPrivate() const { return private_; }
    CATapMuteBehavior muteBehavior() const { return muteBehavior_; }
    const std::vector<AudioObjectID>& excludedProcesses() const { return excluded_; }
    const std::string& UUID() const { return uuid_; }  // canonical upper-case text

private:
    std::vector<AudioObjectID> excluded_;
    std::string name_;
    bool private_ = false;
    CATapMuteBehavior muteBehavior_ = CATapMuteBehavior::unmuted;
    std::string uuid_;
};

OSStatus AudioHardwareCreateProcessTap(const CATapDescription& description, AudioObjectID* outTapID);
OSStatus AudioHardwareDestroyProcessTap(AudioObjectID tap);

// A sub-device or tap of an aggregate device: a device UID, or a tap description's UUID; `drift` asks for
// drift compensation against the main sub-device's clock.
struct AggregateMember {
    std::string uid;
    bool drift = false;
};

// The description an aggregate device is created from (the real service's dictionary keys in brackets).
struct AggregateDeviceDescription {
    std::string name;                         // "name"
    std::string uid;                          // "uid": not empty
    bool isPrivate = false;                   // "private": visible to this process only
    bool isStacked = false;                   // "stacked"
    bool tapAutoStart = false;                // "tapautostart"
    std::string mainSubdevice;                // "master": the sub-device whose clock and rate the device takes
    std::vector<AggregateMember> subdevices;  // "subdevices", in order
    std::vector<AggregateMember> taps;        // "taps"
};

// Aggregate devices join sub-devices and taps into one device whose input streams are the sub-devices'
// input streams and the taps' channels.
OSStatus AudioHardwareCreateAggregateDevice(const AggregateDeviceDescription& description, AudioObjectID* outDeviceID);
OSStatus AudioHardwareDestroyAggregateDevice(AudioObjectID device);

// IO procedures: once the device is started, the block is called on the given queue once per IO cycle
// with that cycle's input (one buffer per input stream, interleaved 32-bit float samples). `now` is when
// the cycle was handed over, `inputTime` when the input's first frame was captured: a cycle handed over
// late still tells the moment its audio belongs to.

struct AudioTimeStamp {
    double mSampleTime = 0;       // frames since the device started
    std::uint64_t mHostTime = 0;  // nanoseconds on the monotonic clock
};

struct AudioDeviceIOProc;
using AudioDeviceIOProcID = AudioDeviceIOProc*;

using AudioDeviceIOBlock =
    std::function<void(const AudioTimeStamp* now, const AudioBufferList* inputData, const AudioTimeStamp* inputTime,
                       AudioBufferList* outputData, const AudioTimeStamp* outputTime)>;

OSStatus AudioDeviceCreateIOProcIDWithBlock(AudioDeviceIOProcID* outIOProcID, AudioObjectID device,
                                            const dispatch::Queue& queue, AudioDeviceIOBlock block);
OSStatus AudioDeviceDestroyIOProcID(AudioObjectID device, AudioDeviceIOProcID ioProc);

// Start and stop IO cycles. Once AudioDeviceStop has returned, no further call of the block begins.
// Neither may be called from the IO procedure's queue.
OSStatus AudioDeviceStart(AudioObjectID device, AudioDeviceIOProcID ioProc);
OSStatus AudioDeviceStop(AudioObjectID device, AudioDeviceIOProcID ioProc);

}  // namespace platform::coreaudio
