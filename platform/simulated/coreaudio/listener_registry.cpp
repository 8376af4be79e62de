#include "coreaudio/listener_registry.h"

#include <chrono>
#include <thread>

#include "coreaudio/hardware_properties.h"
#include "dispatch/thread_quality.h"

namespace platform::simulated {
namespace {

using Clock = std::chrono::steady_clock;

bool sameAddress(const coreaudio::AudioObjectPropertyAddress& a, const coreaudio::AudioObjectPropertyAddress& b) {
    return a.mSelector == b.mSelector && a.mScope == b.mScope && a.mElement == b.mElement;
}

}  // namespace

ListenerRegistry& ListenerRegistry::instance() {
    // Never destroyed: its thread may still be waiting when the process ends.
    static auto* const registry = new ListenerRegistry();
    return *registry;
}

coreaudio::OSStatus ListenerRegistry::add(coreaudio::AudioObjectID object,
                                          const coreaudio::AudioObjectPropertyAddress& address,
                                          const dispatch::Queue& queue,
                                          coreaudio::AudioObjectPropertyListenerBlock block,
                                          coreaudio::AudioObjectPropertyListenerID* outListener) {
    const auto& audio = World::instance().now().audio;
    if (!objectExists(audio, object)) return coreaudio::kAudioHardwareBadObjectError;
    // Braces, not make_shared: an aggregate with an atomic member can be neither moved nor made by parentheses.
    auto listener = std::shared_ptr<Listener>(new Listener{object, address, queue, std::move(block)});
    listener->seen = propertyAnswer(audio, object, address);
    const std::lock_guard lock(mutex_);
    *outListener = listener.get();
    listeners_.emplace(listener.get(), std::move(listener));
    if (!watching_) {
        watching_ = true;
        std::thread(&ListenerRegistry::watchPhases, this).detach();
    }
    wake_.notify_all();
    return coreaudio::kAudioHardwareNoError;
}

coreaudio::OSStatus ListenerRegistry::remove(coreaudio::AudioObjectID object,
                                             const coreaudio::AudioObjectPropertyAddress& address,
                                             const dispatch::Queue& queue,
                                             coreaudio::AudioObjectPropertyListenerID listener) {
    const std::lock_guard lock(mutex_);
    const auto found = listeners_.find(listener);
    if (found == listeners_.end() || found->second->object != object || !sameAddress(found->second->address, address) ||
        !(found->second->queue == queue)) {
        return coreaudio::kAudioHardwareIllegalOperationError;
    }
    found->second->removed = true;
    listeners_.erase(found);
    return coreaudio::kAudioHardwareNoError;
}

// Sleeps while no listener exists; otherwise until the next phase begins, or for good once none is left.
// A listener added while it waits wakes it early, to no effect: nothing has changed.
void ListenerRegistry::watchPhases() {
    dispatch::simulated::applyToCurrentThread(dispatch::QualityOfService::userInteractive, "simulated.listeners");
    const auto& world = World::instance();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !listeners_.empty(); });
        const auto next = world.nextPhaseAfter(World::secondsSinceStart());
        if (!next) return;
        const std::chrono::duration<double> wait(*next - World::secondsSinceStart());
        wake_.wait_until(lock, Clock::now() + std::chrono::ceil<Clock::duration>(wait));
        notifyChangesLocked(world.now().audio);
    }
}

void ListenerRegistry::notifyChangesLocked(const Audio& audio) {
    for (const auto& entry : listeners_) {
        const auto& listener = entry.second;
        auto answer = propertyAnswer(audio, listener->object, listener->address);
        if (answer == listener->seen) continue;
        listener->seen = std::move(answer);
        listener->queue.async([listener] {
            if (!listener->removed) listener->block(1, &listener->address);
        });
    }
}

}  // namespace platform::simulated
