#pragma once

// The audio objects programs create at run time on the simulated Mac: process taps, aggregate devices
// and IO procedures, and this process itself as an audio client while it captures. Process-wide; every
// member can be called on any thread.

#include <platform/coreaudio.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::simulated {
class IOEngine;
}

// An IO procedure registered on a device; the handle programs hold points at it.
struct platform::coreaudio::AudioDeviceIOProc {
    AudioObjectID device;
    dispatch::Queue queue;
    AudioDeviceIOBlock block;
    std::unique_ptr<simulated::IOEngine> engine;  // while started
};

namespace platform::simulated {

struct TapObject {
    coreaudio::AudioObjectID id = 0;
    coreaudio::CATapDescription description;
};

struct AggregateObject {
    coreaudio::AudioObjectID id = 0;
    std::string uid;
    std::string name;
    std::string masterUID;
    std::vector<std::string> subdeviceUIDs;  // in the description's order
    std::vector<std::string> tapUUIDs;
};

// This process as the audio system lists it while it runs an IO procedure or plays a tone.
struct SelfProcess {
    coreaudio::AudioObjectID objectId = 0;
    std::int32_t pid = 0;
    bool capturing = false;
    bool playing = false;
};

// Samples this process plays through the default output, from a moment on.
struct Tone {
    std::shared_ptr<const std::vector<float>> samples;
    double sampleRate = 0;
    double startSeconds = 0;  // since the process started

    float at(double seconds) const;
};

class AudioRuntime {
public:
    static AudioRuntime& instance();

    // Identifiers are never reused, and never collide with the world's objects.
    coreaudio::AudioObjectID newObjectId();

    coreaudio::AudioObjectID addTap(const coreaudio::CATapDescription& description);
    bool removeTap(coreaudio::AudioObjectID id);
    // The taps of the aggregate's tap list that still exist.
    std::vector<TapObject> tapsOf(const AggregateObject& aggregate) const;

    coreaudio::AudioObjectID addAggregate(AggregateObject aggregate);
    // Stops and forgets its IO procedures too.
    bool removeAggregate(coreaudio::AudioObjectID id);
    std::optional<AggregateObject> aggregate(coreaudio::AudioObjectID id) const;
    std::vector<AggregateObject> aggregates() const;

    coreaudio::AudioDeviceIOProcID addIOProc(coreaudio::AudioObjectID device, const dispatch::Queue& queue,
                                             coreaudio::AudioDeviceIOBlock block);
    bool removeIOProc(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc);
    coreaudio::OSStatus start(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc);
    coreaudio::OSStatus stop(coreaudio::AudioObjectID device, coreaudio::AudioDeviceIOProcID ioProc);

    // Tones this process plays, one per player.
    void startTone(const void* player, Tone tone);
    void stopTone(const void* player);

    // What an IO cycle mixes of this process: the tones, copied into `copy` only when they changed since
    // it was last refreshed. Returns the object identifier of this process while selfProcess() lists it.
    struct ToneCopy {
        std::uint64_t version = 0;
        std::vector<Tone> tones;
    };
    std::optional<coreaudio::AudioObjectID> selfAndTones(ToneCopy& copy) const;

    // Present while some IO procedure of this process runs or a tone plays.
    std::optional<SelfProcess> selfProcess() const;

private:
    AudioRuntime();
    bool selfListedLocked() const { return runningIOProcs_ > 0 || !tones_.empty(); }
    coreaudio::AudioObjectID nextIdLocked();
    std::vector<TapObject> tapsOfLocked(const AggregateObject& aggregate) const;
    const AggregateObject* aggregateLocked(coreaudio::AudioObjectID id) const;
    // Takes the engine out under the lock, so that the caller ends it outside the lock.
    std::unique_ptr<IOEngine> detachEngine(coreaudio::AudioDeviceIOProc& proc);

    // Read once: the runtime's threads do not survive a fork, and the programs here fork only to exec.
    const std::int32_t pid_;

    mutable std::mutex mutex_;  // guards everything below
    coreaudio::AudioObjectID lastId_ = 0;
    coreaudio::AudioObjectID selfObjectId_ = 0;
    std::vector<TapObject> taps_;
    std::vector<AggregateObject> aggregates_;
    std::map<coreaudio::AudioDeviceIOProcID, std::unique_ptr<coreaudio::AudioDeviceIOProc>> ioProcs_;
    int runningIOProcs_ = 0;
    std::map<const void*, Tone> tones_;
    std::uint64_t tonesVersion_ = 1;  // changes with tones_
};

}  // namespace platform::simulated
