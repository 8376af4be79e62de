#pragma once

// This process's connection to the audio server: one per process, made the first time anything asks, on
// a loop thread of its own ("orvela-audio") that receives what the server announces and keeps the graph
// model. Everything that touches the server or the model holds the connection's lock (recursive, so that
// code on the loop thread may take it again). A server that is not there, or stops answering, leaves the
// connection down for the rest of the process: the model is then empty.

#include <pipewire/pipewire.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "server/graph.h"

namespace platform::pipewire {

class Connection {
public:
    static Connection& instance();

    class Lock {
    public:
        explicit Lock(Connection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pw_thread_loop* loop_;
    };

    // With the lock held:
    bool up() const { return core_ != nullptr && !lost_; }
    pw_core* core() const { return core_; }
    pw_loop* loop() const;
    Graph& graph() { return graph_; }
    // Called on the loop thread, with the lock held, after every change of the model.
    using Observer = std::function<void()>;
    std::uint64_t observe(Observer observer);
    void forget(std::uint64_t observation);

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    struct Bound;

    Connection();
    void connect();
    // Waits, lock held, until the server has answered everything asked before; false if it did not in time.
    bool roundTrip(std::int64_t nanoseconds);
    void onGlobal(std::uint32_t id, const char* type, std::uint32_t version, const spa_dict* props);
    void onGlobalRemoved(std::uint32_t id);
    Bound& bind(std::uint32_t id, const char* type, std::uint32_t version);
    void bindNode(std::uint32_t id, std::uint32_t version);
    void bindClient(std::uint32_t id, std::uint32_t version);
    void bindMetadata(std::uint32_t id, std::uint32_t version);
    void onDone(std::uint32_t id, int seq);
    void onError(std::uint32_t id, int res);
    void onMetadata(std::uint32_t subject, const char* key, const char* value);
    void changed();

    pw_thread_loop* threadLoop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    pw_registry* registry_ = nullptr;
    spa_hook coreListener_{};
    spa_hook registryListener_{};
    std::map<std::uint32_t, std::unique_ptr<Bound>> bound_;
    Graph graph_;
    std::map<std::uint64_t, Observer> observers_;
    std::uint64_t lastObservation_ = 0;
    int pendingSeq_ = -1;
    bool answered_ = false;
    bool lost_ = false;
};

}  // namespace platform::pipewire
