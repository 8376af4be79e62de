#pragma once

// A node of this process on the audio server whose ports it adds and links itself (the session manager
// links only the streams it converts), called once per graph cycle on the server's real-time thread. The
// links follow the graph: after every change of the model they are made equal to what `wantedLinks`
// answers then.

#include <pipewire/filter.h>
#include <pipewire/pipewire.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "coreaudio/link_keeper.h"

struct spa_io_position;

namespace platform::pipewire {

class LinkedFilter {
public:
    struct Behaviour {
        std::function<void(pw_filter*)> addPorts;         // before the node connects
        std::function<void(spa_io_position*)> process;    // on the real-time thread
        std::function<std::set<PortPair>()> wantedLinks;  // on the loop thread, lock held
    };

    // Takes the connection's lock and `properties`. Without a server, or refused by it, nothing runs and
    // connected() is false.
    LinkedFilter(const std::string& name, pw_properties* properties, Behaviour behaviour);
    // Once it returns no cycle is running and none will begin. Not with the lock held.
    ~LinkedFilter();

    LinkedFilter(const LinkedFilter&) = delete;
    LinkedFilter& operator=(const LinkedFilter&) = delete;

    bool connected() const { return filter_ != nullptr; }
    // With the lock held.
    std::uint32_t nodeId() const { return pw_filter_get_node_id(filter_); }

private:
    void cycle(spa_io_position* position);

    const Behaviour behaviour_;
    pw_filter* filter_ = nullptr;
    spa_hook listener_{};
    std::unique_ptr<LinkKeeper> links_;
    std::uint64_t observation_ = 0;
    std::atomic<bool> active_ = true;
    std::atomic<int> inCycle_ = 0;
};

}  // namespace platform::pipewire
