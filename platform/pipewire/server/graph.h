#pragma once

// What the audio server has told this process about its objects: nodes, their ports, the clients that own
// them, the defaults the session manager chose and the graph's clock rate. Filled on the server's loop
// thread from the registry and from the objects this process binds; read under the connection's lock.
// Each server object gets an audio object identifier of its own when it first appears, never reused, so
// that an identifier the product holds never comes to name another object.

#include <platform/coreaudio.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::pipewire {

using Properties = std::map<std::string, std::string>;

enum class Direction { input, output };

struct Port {
    std::uint32_t id = 0;
    std::uint32_t node = 0;
    Direction direction = Direction::input;
    std::string name;
    std::string channel;  // FL, FR, MONO...; empty when the server does not say
    std::uint32_t index = 0;
};

struct Link {
    std::uint32_t id = 0;
    std::uint32_t outputNode = 0;
    std::uint32_t inputNode = 0;
};

struct Node {
    std::uint32_t id = 0;
    coreaudio::AudioObjectID objectId = 0;
    Properties properties;
    bool running = false;

    std::string mediaClass() const;
    std::string name() const;
    std::optional<std::uint32_t> client() const;
    bool isSource() const;          // an input device: a microphone, a virtual source
    bool isSink() const;            // an output device
    bool isPlaybackStream() const;  // an application playing
    bool isCaptureStream() const;   // an application capturing
};

struct Client {
    std::uint32_t id = 0;
    coreaudio::AudioObjectID objectId = 0;
    Properties properties;

    std::optional<std::int32_t> pid() const;
    std::optional<std::string> bundleId() const;
};

class Graph {
public:
    // Audio object identifiers for this process's own objects (taps, aggregate devices) come from the
    // same sequence.
    coreaudio::AudioObjectID newObjectId() { return ++lastObjectId_; }

    void addNode(std::uint32_t id, Properties properties);
    void updateNode(std::uint32_t id, const Properties& properties, std::optional<bool> running);
    void addPort(Port port);
    void addLink(Link link) { links_[link.id] = link; }
    void addClient(std::uint32_t id, Properties properties);
    void updateClient(std::uint32_t id, const Properties& properties);
    // Forgets whatever object has the server identifier.
    void remove(std::uint32_t id);
    void setDefault(const std::string& key, std::optional<std::string> nodeName);
    void setClockRate(double rate) { clockRate_ = rate; }
    void clear();

    const Node* node(std::uint32_t id) const;
    const Node* nodeWithObjectId(coreaudio::AudioObjectID objectId) const;
    const Node* nodeNamed(const std::string& name) const;
    const Client* clientWithObjectId(coreaudio::AudioObjectID objectId) const;
    const Client* client(std::uint32_t id) const;

    // Audio devices in the order the server made them, and the processes (clients owning a stream node).
    std::vector<const Node*> devices() const;
    std::vector<const Client*> processes() const;
    // Playback streams the session manager routes to an output device: what the computer plays.
    std::vector<const Node*> playingToOutput() const;
    // Whether any capture or playback stream node of the client is running.
    bool clientRunning(std::uint32_t client, bool capture) const;

    // The node's ports of one direction, in the node's own order.
    std::vector<const Port*> portsOf(std::uint32_t node, Direction direction) const;
    std::uint32_t inputChannels(const Node& device) const;
    std::uint32_t outputChannels(const Node& device) const;

    // The default devices. While the session manager names none that exists, the one it would choose.
    const Node* defaultSource() const;
    const Node* defaultSink() const;
    double clockRate() const { return clockRate_; }

private:
    const Node* chosenDefault(const std::optional<std::string>& named, bool source) const;

    coreaudio::AudioObjectID lastObjectId_ = coreaudio::kAudioObjectSystemObject;
    std::map<std::uint32_t, Node> nodes_;
    std::map<std::uint32_t, Port> ports_;
    std::map<std::uint32_t, Client> clients_;
    std::map<std::uint32_t, Link> links_;
    std::optional<std::string> defaultSource_;
    std::optional<std::string> defaultSink_;
    double clockRate_ = 48000;
};

}  // namespace platform::pipewire
