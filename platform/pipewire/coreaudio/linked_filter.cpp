#include "coreaudio/linked_filter.h"

#include <thread>

#include "server/connection.h"
#include "server/signals_blocked.h"

namespace platform::pipewire {

LinkedFilter::LinkedFilter(const std::string& name, pw_properties* properties, Behaviour behaviour)
    : behaviour_(std::move(behaviour)) {
    auto& connection = Connection::instance();
    const Connection::Lock lock(connection);
    if (!connection.up()) {
        pw_properties_free(properties);
        return;
    }
    static const pw_filter_events events = {
        .version = PW_VERSION_FILTER_EVENTS,
        .process = [](void* data, spa_io_position* position) { static_cast<LinkedFilter*>(data)->cycle(position); },
    };
    const SignalsBlocked blocked;
    filter_ = pw_filter_new(connection.core(), name.c_str(), properties);
    if (filter_ == nullptr) return;
    pw_filter_add_listener(filter_, &listener_, &events, this);
    behaviour_.addPorts(filter_);
    if (pw_filter_connect(filter_, PW_FILTER_FLAG_RT_PROCESS, nullptr, 0) < 0) {
        spa_hook_remove(&listener_);
        pw_filter_destroy(filter_);
        filter_ = nullptr;
        return;
    }
    links_ = std::make_unique<LinkKeeper>(connection.core());
    observation_ = connection.observe([this] { links_->keep(behaviour_.wantedLinks()); });
}

LinkedFilter::~LinkedFilter() {
    active_ = false;
    while (inCycle_.load() != 0) std::this_thread::yield();
    auto& connection = Connection::instance();
    const Connection::Lock lock(connection);
    if (filter_ == nullptr) return;
    connection.forget(observation_);
    links_.reset();
    spa_hook_remove(&listener_);
    pw_filter_destroy(filter_);
}

void LinkedFilter::cycle(spa_io_position* position) {
    inCycle_.fetch_add(1);
    if (active_.load() && position != nullptr) behaviour_.process(position);
    inCycle_.fetch_sub(1);
}

}  // namespace platform::pipewire
