#include "server/connection.h"

#include <pipewire/extensions/metadata.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "server/signals_blocked.h"

namespace platform::pipewire {
namespace {

constexpr std::int64_t firstAnswerNanoseconds = 1'500'000'000;
constexpr std::int64_t roundTripNanoseconds = 1'000'000'000;

Properties propertiesOf(const spa_dict* dict) {
    Properties properties;
    if (dict == nullptr) return properties;
    const spa_dict_item* item = nullptr;
    spa_dict_for_each(item, dict) {
        if (item->key != nullptr && item->value != nullptr) properties[item->key] = item->value;
    }
    return properties;
}

std::string text(const spa_dict* dict, const char* key) {
    const char* value = dict == nullptr ? nullptr : spa_dict_lookup(dict, key);
    return value == nullptr ? std::string() : std::string(value);
}

std::uint32_t number(const std::string& value) {
    std::uint32_t parsed = 0;
    std::from_chars(value.data(), value.data() + value.size(), parsed);
    return parsed;
}

// The session manager names a default node as {"name": "..."}.
std::optional<std::string> nodeNameIn(const char* value) {
    if (value == nullptr) return std::nullopt;
    const auto json = nlohmann::json::parse(value, nullptr, false);
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) return std::nullopt;
    return json["name"].get<std::string>();
}

}  // namespace

// A server object this process bound to hear its changes.
struct Connection::Bound {
    Connection* owner = nullptr;
    std::uint32_t id = 0;
    pw_proxy* proxy = nullptr;
    spa_hook listener{};

    ~Bound() {
        spa_hook_remove(&listener);
        pw_proxy_destroy(proxy);
    }
};

Connection& Connection::instance() {
    // Never destroyed: the server's threads may still call in while the process ends.
    static auto* const connection = new Connection();
    return *connection;
}

Connection::Connection() {
    pw_init(nullptr, nullptr);
    const SignalsBlocked blocked;
    threadLoop_ = pw_thread_loop_new("orvela-audio", nullptr);
    pw_thread_loop_start(threadLoop_);
    const Lock lock(*this);
    connect();
}

Connection::Lock::Lock(Connection& connection) : loop_(connection.threadLoop_) {
    pw_thread_loop_lock(loop_);
}

Connection::Lock::~Lock() {
    pw_thread_loop_unlock(loop_);
}

pw_loop* Connection::loop() const {
    return pw_thread_loop_get_loop(threadLoop_);
}

// Asks the server for every object there is, then once more for what the bound objects and metadata say
// about themselves; a server that answers neither in time is taken as not there.
void Connection::connect() {
    context_ = pw_context_new(loop(), nullptr, 0);
    if (context_ != nullptr) {
        core_ = pw_context_connect(context_, pw_properties_new(PW_KEY_APP_NAME, "ORVELA OS", nullptr), 0);
    }
    if (core_ == nullptr) return;
    static const pw_core_events coreEvents = {
        .version = PW_VERSION_CORE_EVENTS,
        .done = [](void* data, std::uint32_t id, int seq) { static_cast<Connection*>(data)->onDone(id, seq); },
        .error = [](void* data, std::uint32_t id, int, int res,
                    const char*) { static_cast<Connection*>(data)->onError(id, res); },
    };
    pw_core_add_listener(core_, &coreListener_, &coreEvents, this);
    static const pw_registry_events registryEvents = {
        .version = PW_VERSION_REGISTRY_EVENTS,
        .global = [](void* data, std::uint32_t id, std::uint32_t, const char* type, std::uint32_t version,
                     const spa_dict* props) { static_cast<Connection*>(data)->onGlobal(id, type, version, props); },
        .global_remove = [](void* data, std::uint32_t id) { static_cast<Connection*>(data)->onGlobalRemoved(id); },
    };
    registry_ = pw_core_get_registry(core_, PW_VERSION_REGISTRY, 0);
    pw_registry_add_listener(registry_, &registryListener_, &registryEvents, this);
    if (!roundTrip(firstAnswerNanoseconds) || !roundTrip(roundTripNanoseconds)) lost_ = true;
}

bool Connection::roundTrip(std::int64_t nanoseconds) {
    if (!up()) return false;
    answered_ = false;
    pendingSeq_ = pw_core_sync(core_, PW_ID_CORE, pendingSeq_);
    timespec deadline{};
    pw_thread_loop_get_time(threadLoop_, &deadline, nanoseconds);
    while (!answered_ && !lost_) {
        if (pw_thread_loop_timed_wait_full(threadLoop_, &deadline) != 0) return false;
    }
    return answered_;
}

void Connection::onDone(std::uint32_t id, int seq) {
    if (id != PW_ID_CORE || seq != pendingSeq_) return;
    answered_ = true;
    pw_thread_loop_signal(threadLoop_, false);
}

// The connection itself failing means the server has gone: everything it announced has gone with it.
void Connection::onError(std::uint32_t id, int res) {
    if (id != PW_ID_CORE || res != -EPIPE) return;
    lost_ = true;
    bound_.clear();
    graph_.clear();
    pw_thread_loop_signal(threadLoop_, false);
    changed();
}

void Connection::onGlobal(std::uint32_t id, const char* type, std::uint32_t version, const spa_dict* props) {
    const std::string kind = type == nullptr ? "" : type;
    if (kind == PW_TYPE_INTERFACE_Node) {
        graph_.addNode(id, propertiesOf(props));
        bindNode(id, version);
    } else if (kind == PW_TYPE_INTERFACE_Client) {
        graph_.addClient(id, propertiesOf(props));
        bindClient(id, version);
    } else if (kind == PW_TYPE_INTERFACE_Port) {
        graph_.addPort({.id = id,
                        .node = number(text(props, PW_KEY_NODE_ID)),
                        .direction = text(props, PW_KEY_PORT_DIRECTION) == "out" ? Direction::output : Direction::input,
                        .name = text(props, PW_KEY_PORT_NAME),
                        .channel = text(props, PW_KEY_AUDIO_CHANNEL),
                        .index = number(text(props, PW_KEY_PORT_ID))});
    } else if (kind == PW_TYPE_INTERFACE_Link) {
        graph_.addLink({.id = id,
                        .outputNode = number(text(props, PW_KEY_LINK_OUTPUT_NODE)),
                        .inputNode = number(text(props, PW_KEY_LINK_INPUT_NODE))});
    } else if (kind == PW_TYPE_INTERFACE_Metadata) {
        const auto name = text(props, PW_KEY_METADATA_NAME);
        if (name == "default" || name == "settings") bindMetadata(id, version);
    } else {
        return;
    }
    changed();
}

void Connection::onGlobalRemoved(std::uint32_t id) {
    bound_.erase(id);
    graph_.remove(id);
    changed();
}

Connection::Bound& Connection::bind(std::uint32_t id, const char* type, std::uint32_t version) {
    auto bound = std::make_unique<Bound>();
    bound->owner = this;
    bound->id = id;
    bound->proxy = static_cast<pw_proxy*>(pw_registry_bind(registry_, id, type, version, 0));
    auto& kept = *bound;
    bound_[id] = std::move(bound);
    return kept;
}

void Connection::bindNode(std::uint32_t id, std::uint32_t version) {
    static const pw_node_events events = {
        .version = PW_VERSION_NODE_EVENTS,
        .info =
            [](void* data, const pw_node_info* info) {
                auto* bound = static_cast<Bound*>(data);
                const bool props = (info->change_mask & PW_NODE_CHANGE_MASK_PROPS) != 0;
                const bool state = (info->change_mask & PW_NODE_CHANGE_MASK_STATE) != 0;
                bound->owner->graph_.updateNode(
                    bound->id, propertiesOf(props ? info->props : nullptr),
                    state ? std::optional(info->state == PW_NODE_STATE_RUNNING) : std::nullopt);
                bound->owner->changed();
            },
    };
    auto& bound = bind(id, PW_TYPE_INTERFACE_Node, std::min<std::uint32_t>(version, PW_VERSION_NODE));
    if (bound.proxy != nullptr)
        pw_node_add_listener(reinterpret_cast<pw_node*>(bound.proxy), &bound.listener, &events, &bound);
}

void Connection::bindClient(std::uint32_t id, std::uint32_t version) {
    static const pw_client_events events = {
        .version = PW_VERSION_CLIENT_EVENTS,
        .info =
            [](void* data, const pw_client_info* info) {
                auto* bound = static_cast<Bound*>(data);
                if ((info->change_mask & PW_CLIENT_CHANGE_MASK_PROPS) == 0) return;
                bound->owner->graph_.updateClient(bound->id, propertiesOf(info->props));
                bound->owner->changed();
            },
    };
    auto& bound = bind(id, PW_TYPE_INTERFACE_Client, std::min<std::uint32_t>(version, PW_VERSION_CLIENT));
    if (bound.proxy != nullptr) {
        pw_client_add_listener(reinterpret_cast<pw_client*>(bound.proxy), &bound.listener, &events, &bound);
    }
}

void Connection::bindMetadata(std::uint32_t id, std::uint32_t version) {
    static const pw_metadata_events events = {
        .version = PW_VERSION_METADATA_EVENTS,
        .property =
            [](void* data, std::uint32_t subject, const char* key, const char*, const char* value) {
                static_cast<Bound*>(data)->owner->onMetadata(subject, key, value);
                return 0;
            },
    };
    auto& bound = bind(id, PW_TYPE_INTERFACE_Metadata, std::min<std::uint32_t>(version, PW_VERSION_METADATA));
    if (bound.proxy != nullptr) {
        pw_metadata_add_listener(reinterpret_cast<pw_metadata*>(bound.proxy), &bound.listener, &events, &bound);
    }
}

// Defaults and the clock rate are properties of subject 0; a key of null clears them all.
void Connection::onMetadata(std::uint32_t subject, const char* key, const char* value) {
    if (subject != PW_ID_CORE) return;
    if (key == nullptr) {
        graph_.setDefault("default.audio.source", std::nullopt);
        graph_.setDefault("default.audio.sink", std::nullopt);
    } else if (std::strcmp(key, "clock.rate") == 0 && value != nullptr) {
        double rate = 0;
        const auto* end = value + std::strlen(value);
        if (std::from_chars(value, end, rate).ec == std::errc() && rate > 0) graph_.setClockRate(rate);
    } else {
        graph_.setDefault(key, nodeNameIn(value));
    }
    changed();
}

std::uint64_t Connection::observe(Observer observer) {
    observers_[++lastObservation_] = std::move(observer);
    return lastObservation_;
}

void Connection::forget(std::uint64_t observation) {
    observers_.erase(observation);
}

// Observers may forget themselves, or others, while being told.
void Connection::changed() {
    for (auto next = observers_.begin(); next != observers_.end();) {
        const auto key = next->first;
        const auto observer = next->second;
        observer();
        next = observers_.upper_bound(key);
    }
}

}  // namespace platform::pipewire
