#include "server/graph.h"

#include <algorithm>
#include <charconv>

namespace platform::pipewire {
namespace {

std::string valueOf(const Properties& properties, const std::string& key) {
    const auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

template <typename Number>
std::optional<Number> numberOf(const Properties& properties, const std::string& key) {
    const auto text = valueOf(properties, key);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename Object>
std::vector<const Object*> byObjectId(const std::map<std::uint32_t, Object>& objects, auto&& wanted) {
    std::vector<const Object*> found;
    for (const auto& [id, object] : objects) {
        if (wanted(object)) found.push_back(&object);
    }
    std::sort(found.begin(), found.end(), [](const auto* a, const auto* b) { return a->objectId < b->objectId; });
    return found;
}

}  // namespace

std::string Node::mediaClass() const {
    return valueOf(properties, "media.class");
}

std::string Node::name() const {
    return valueOf(properties, "node.name");
}

std::optional<std::uint32_t> Node::client() const {
    return numberOf<std::uint32_t>(properties, "client.id");
}

bool Node::isSource() const {
    const auto media = mediaClass();
    return media.starts_with("Audio/Source") || media == "Audio/Duplex";
}

bool Node::isSink() const {
    const auto media = mediaClass();
    return media == "Audio/Sink" || media == "Audio/Duplex";
}

bool Node::isPlaybackStream() const {
    return mediaClass() == "Stream/Output/Audio";
}

bool Node::isCaptureStream() const {
    return mediaClass() == "Stream/Input/Audio";
}

// The pid the client announces, else the one the server saw on its socket.
std::optional<std::int32_t> Client::pid() const {
    if (const auto announced = numberOf<std::int32_t>(properties, "application.process.id")) return announced;
    return numberOf<std::int32_t>(properties, "pipewire.sec.pid");
}

std::optional<std::string> Client::bundleId() const {
    for (const auto* key : {"application.id", "application.process.binary"}) {
        auto value = valueOf(properties, key);
        if (!value.empty()) return value;
    }
    return std::nullopt;
}

void Graph::addNode(std::uint32_t id, Properties properties) {
    nodes_[id] = Node{id, newObjectId(), std::move(properties), false};
}

void Graph::updateNode(std::uint32_t id, const Properties& properties, std::optional<bool> running) {
    const auto found = nodes_.find(id);
    if (found == nodes_.end()) return;
    for (const auto& [key, value] : properties) found->second.properties[key] = value;
    if (running) found->second.running = *running;
}

void Graph::addPort(Port port) {
    ports_[port.id] = std::move(port);
}

void Graph::addClient(std::uint32_t id, Properties properties) {
    clients_[id] = Client{id, newObjectId(), std::move(properties)};
}

void Graph::updateClient(std::uint32_t id, const Properties& properties) {
    const auto found = clients_.find(id);
    if (found == clients_.end()) return;
    for (const auto& [key, value] : properties) found->second.properties[key] = value;
}

void Graph::remove(std::uint32_t id) {
    nodes_.erase(id);
    ports_.erase(id);
    clients_.erase(id);
    links_.erase(id);
}

void Graph::setDefault(const std::string& key, std::optional<std::string> nodeName) {
    if (key == "default.audio.source") defaultSource_ = std::move(nodeName);
    if (key == "default.audio.sink") defaultSink_ = std::move(nodeName);
}

void Graph::clear() {
    nodes_.clear();
    ports_.clear();
    clients_.clear();
    links_.clear();
    defaultSource_.reset();
    defaultSink_.reset();
}

const Node* Graph::node(std::uint32_t id) const {
    const auto found = nodes_.find(id);
    return found == nodes_.end() ? nullptr : &found->second;
}

const Node* Graph::nodeWithObjectId(coreaudio::AudioObjectID objectId) const {
    for (const auto& [id, node] : nodes_) {
        if (node.objectId == objectId) return &node;
    }
    return nullptr;
}

const Node* Graph::nodeNamed(const std::string& name) const {
    for (const auto& [id, node] : nodes_) {
        if (node.name() == name) return &node;
    }
    return nullptr;
}

const Client* Graph::client(std::uint32_t id) const {
    const auto found = clients_.find(id);
    return found == clients_.end() ? nullptr : &found->second;
}

const Client* Graph::clientWithObjectId(coreaudio::AudioObjectID objectId) const {
    for (const auto& [id, client] : clients_) {
        if (client.objectId == objectId) return &client;
    }
    return nullptr;
}

std::vector<const Node*> Graph::devices() const {
    return byObjectId(nodes_, [](const Node& node) { return node.isSource() || node.isSink(); });
}

std::vector<const Client*> Graph::processes() const {
    return byObjectId(clients_, [this](const Client& client) {
        return std::any_of(nodes_.begin(), nodes_.end(), [&client](const auto& entry) {
            const auto& node = entry.second;
            return node.client() == client.id && (node.isPlaybackStream() || node.isCaptureStream());
        });
    });
}

std::vector<const Node*> Graph::playingToOutput() const {
    return byObjectId(nodes_, [this](const Node& node) {
        return node.isPlaybackStream() && std::any_of(links_.begin(), links_.end(), [this, &node](const auto& entry) {
                   const auto* target = this->node(entry.second.inputNode);
                   return entry.second.outputNode == node.id && target != nullptr && target->isSink();
               });
    });
}

bool Graph::clientRunning(std::uint32_t client, bool capture) const {
    return std::any_of(nodes_.begin(), nodes_.end(), [client, capture](const auto& entry) {
        const auto& node = entry.second;
        return node.client() == client && node.running && (capture ? node.isCaptureStream() : node.isPlaybackStream());
    });
}

std::vector<const Port*> Graph::portsOf(std::uint32_t node, Direction direction) const {
    std::vector<const Port*> found;
    for (const auto& [id, port] : ports_) {
        if (port.node == node && port.direction == direction) found.push_back(&port);
    }
    std::sort(found.begin(), found.end(), [](const Port* a, const Port* b) { return a->index < b->index; });
    return found;
}

// A source's output ports carry what it captures; a sink's are monitors of what it plays.
std::uint32_t Graph::inputChannels(const Node& device) const {
    return device.isSource() ? static_cast<std::uint32_t>(portsOf(device.id, Direction::output).size()) : 0;
}

std::uint32_t Graph::outputChannels(const Node& device) const {
    return device.isSink() ? static_cast<std::uint32_t>(portsOf(device.id, Direction::input).size()) : 0;
}

// The node the session manager names; while it names none, or one that has gone (it chooses again a moment
// later), the one it would choose: the highest session priority, the oldest among equals.
const Node* Graph::chosenDefault(const std::optional<std::string>& named, bool source) const {
    if (const auto* node = named ? nodeNamed(*named) : nullptr) return node;
    const Node* best = nullptr;
    std::int64_t bestPriority = 0;
    for (const auto* device : devices()) {
        if (source ? !device->isSource() : !device->isSink()) continue;
        const auto priority = numberOf<std::int64_t>(device->properties, "priority.session").value_or(0);
        if (best == nullptr || priority > bestPriority) {
            best = device;
            bestPriority = priority;
        }
    }
    return best;
}

const Node* Graph::defaultSource() const {
    return chosenDefault(defaultSource_, true);
}

const Node* Graph::defaultSink() const {
    return chosenDefault(defaultSink_, false);
}

}  // namespace platform::pipewire
