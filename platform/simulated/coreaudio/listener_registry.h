#pragma once

// The property listeners of this process, and the clock that tells them of the world's changes: while
// any listener exists, a thread wakes when a phase begins, reads again what each listener watches, and
// calls those whose answer changed on their queues. Changes this process makes itself (creating an
// aggregate device, starting a tone) notify nobody. Process-wide; every member can be called on any thread.

#include <platform/coreaudio.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "coreaudio/property_value.h"
#include "world/world.h"

// A listener as added; the handle programs hold points at it.
struct platform::coreaudio::AudioObjectPropertyListener {
    AudioObjectID object;
    AudioObjectPropertyAddress address;
    dispatch::Queue queue;
    AudioObjectPropertyListenerBlock block;
    audio::PropertyAnswer seen;  // what the property answered when last read; guarded by the registry
    std::atomic<bool> removed{false};
};

namespace platform::simulated {

class ListenerRegistry {
public:
    static ListenerRegistry& instance();

    coreaudio::OSStatus add(coreaudio::AudioObjectID object, const coreaudio::AudioObjectPropertyAddress& address,
                            const dispatch::Queue& queue, coreaudio::AudioObjectPropertyListenerBlock block,
                            coreaudio::AudioObjectPropertyListenerID* outListener);

    // Calls already queued see the listener removed and do not run.
    coreaudio::OSStatus remove(coreaudio::AudioObjectID object, const coreaudio::AudioObjectPropertyAddress& address,
                               const dispatch::Queue& queue, coreaudio::AudioObjectPropertyListenerID listener);

private:
    using Listener = coreaudio::AudioObjectPropertyListener;

    ListenerRegistry() = default;
    void watchPhases();
    // Calls every listener whose property answers otherwise in `audio` than when it was last read.
    void notifyChangesLocked(const Audio& audio);

    std::mutex mutex_;  // guards everything below
    std::condition_variable wake_;
    std::map<coreaudio::AudioObjectPropertyListenerID, std::shared_ptr<Listener>> listeners_;
    bool watching_ = false;  // the thread of watchPhases has started
};

}  // namespace platform::simulated
