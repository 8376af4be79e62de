#include "coreaudio/link_keeper.h"

#include <string>

namespace platform::pipewire {

struct LinkKeeper::Made {
    PortPair ports;
    pw_proxy* proxy = nullptr;
    spa_hook listener{};
    bool removed = false;  // by the server

    ~Made() {
        spa_hook_remove(&listener);
        pw_proxy_destroy(proxy);
    }
};

LinkKeeper::LinkKeeper(pw_core* core) : core_(core) {}

LinkKeeper::~LinkKeeper() {
    links_.clear();
}

void LinkKeeper::keep(const std::set<PortPair>& wanted) {
    std::erase_if(links_,
                  [&wanted](const auto& entry) { return entry.second->removed || !wanted.contains(entry.first); });
    for (const auto& ports : wanted) {
        if (!links_.contains(ports)) make(ports);
    }
}

void LinkKeeper::make(const PortPair& ports) {
    static const pw_proxy_events events = {
        .version = PW_VERSION_PROXY_EVENTS,
        .removed = [](void* data) { static_cast<Made*>(data)->removed = true; },
    };
    auto* const properties = pw_properties_new(nullptr, nullptr);
    pw_properties_set(properties, PW_KEY_LINK_OUTPUT_PORT, std::to_string(ports.first).c_str());
    pw_properties_set(properties, PW_KEY_LINK_INPUT_PORT, std::to_string(ports.second).c_str());
    pw_properties_set(properties, PW_KEY_OBJECT_LINGER, "false");
    auto* const proxy = static_cast<pw_proxy*>(
        pw_core_create_object(core_, "link-factory", PW_TYPE_INTERFACE_Link, PW_VERSION_LINK, &properties->dict, 0));
    pw_properties_free(properties);
    if (proxy == nullptr) return;
    auto made = std::make_unique<Made>();
    made->ports = ports;
    made->proxy = proxy;
    pw_proxy_add_listener(proxy, &made->listener, &events, made.get());
    links_[ports] = std::move(made);
}

}  // namespace platform::pipewire
