#pragma once

// The links this process made between other nodes' output ports and its own input ports, kept equal to a
// wanted set: links no longer wanted are destroyed, missing ones created. A link the server removes (one
// of its ports went) is forgotten, so that it is made again if still wanted. Used on the connection's loop
// thread, or with its lock held.

#include <pipewire/pipewire.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace platform::pipewire {

using PortPair = std::pair<std::uint32_t, std::uint32_t>;  // output port, input port

class LinkKeeper {
public:
    explicit LinkKeeper(pw_core* core);
    ~LinkKeeper();
    LinkKeeper(const LinkKeeper&) = delete;
    LinkKeeper& operator=(const LinkKeeper&) = delete;

    void keep(const std::set<PortPair>& wanted);

private:
    struct Made;

    void make(const PortPair& ports);

    pw_core* const core_;
    std::map<PortPair, std::unique_ptr<Made>> links_;
};

}  // namespace platform::pipewire
