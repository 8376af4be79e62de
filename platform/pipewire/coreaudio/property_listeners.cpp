// Property listeners on the audio server: whenever the graph model changes, every listener's property is
// read again and those whose answer differs from the last one are called on their queues. Changes this
// process makes itself (its aggregate devices, its links) change nothing a listener can read but the
// process list, as on any system.

#include <platform/coreaudio.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "coreaudio/property_access.h"
#include "server/connection.h"

// A listener as added; the handle programs hold points at it. Touched under the connection's lock.
struct platform::coreaudio::AudioObjectPropertyListener {
    AudioObjectID object;
    AudioObjectPropertyAddress address;
    dispatch::Queue queue;
    std::shared_ptr<const AudioObjectPropertyListenerBlock> block;
    audio::PropertyAnswer seen;
    std::shared_ptr<std::atomic<bool>> removed;
};

namespace platform::pipewire {
namespace {

using coreaudio::AudioObjectPropertyListener;

class Listeners {
public:
    static Listeners& instance() {
        static auto* const listeners = new Listeners();
        return *listeners;
    }

    // With the connection's lock held.
    void add(std::unique_ptr<AudioObjectPropertyListener> listener) {
        if (listeners_.empty()) observation_ = Connection::instance().observe([this] { notify(); });
        listeners_.push_back(std::move(listener));
    }

    bool remove(const AudioObjectPropertyListener& wanted) {
        const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                        [&wanted](const auto& listener) { return listener.get() == &wanted; });
        if (found == listeners_.end()) return false;
        (*found)->removed->store(true);
        listeners_.erase(found);
        if (listeners_.empty()) Connection::instance().forget(observation_);
        return true;
    }

    bool has(const AudioObjectPropertyListener* listener) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [listener](const auto& l) { return l.get() == listener; });
    }

private:
    void notify() {
        for (const auto& listener : listeners_) {
            auto answer = audio::currentAnswer(listener->object, listener->address);
            if (answer == listener->seen) continue;
            listener->seen = std::move(answer);
            listener->queue.async([block = listener->block, removed = listener->removed, address = listener->address] {
                if (!removed->load()) (*block)(1, &address);
            });
        }
    }

    std::vector<std::unique_ptr<AudioObjectPropertyListener>> listeners_;
    std::uint64_t observation_ = 0;
};

}  // namespace
}  // namespace platform::pipewire

namespace platform::coreaudio {

OSStatus AudioObjectAddPropertyListenerBlock(AudioObjectID object, const AudioObjectPropertyAddress* address,
                                             const dispatch::Queue& queue, AudioObjectPropertyListenerBlock block,
                                             AudioObjectPropertyListenerID* outListener) {
    if (address == nullptr || !block || outListener == nullptr) return kAudio_ParamError;
    const pipewire::Connection::Lock lock(pipewire::Connection::instance());
    auto seen = audio::currentAnswer(object, *address);
    if (seen.status == kAudioHardwareBadObjectError) return kAudioHardwareBadObjectError;
    auto listener = std::make_unique<AudioObjectPropertyListener>(AudioObjectPropertyListener{
        object, *address, queue, std::make_shared<const AudioObjectPropertyListenerBlock>(std::move(block)),
        std::move(seen), std::make_shared<std::atomic<bool>>(false)});
    *outListener = listener.get();
    pipewire::Listeners::instance().add(std::move(listener));
    return kAudioHardwareNoError;
}

OSStatus AudioObjectRemovePropertyListenerBlock(AudioObjectID object, const AudioObjectPropertyAddress* address,
                                                const dispatch::Queue& queue, AudioObjectPropertyListenerID listener) {
    if (address == nullptr) return kAudio_ParamError;
    const pipewire::Connection::Lock lock(pipewire::Connection::instance());
    auto& listeners = pipewire::Listeners::instance();
    if (!listeners.has(listener) || listener->object != object || listener->address.mSelector != address->mSelector ||
        listener->address.mScope != address->mScope || listener->address.mElement != address->mElement ||
        !(listener->queue == queue)) {
        return kAudioHardwareIllegalOperationError;
    }
    listeners.remove(*listener);
    return kAudioHardwareNoError;
}

}  // namespace platform::coreaudio
