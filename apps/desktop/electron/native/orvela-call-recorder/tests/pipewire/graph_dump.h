#pragma once

// The server's objects at one moment, as pw-dump shows them: what the recorder's listings are compared with.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GraphDump {
public:
    // Runs pw-dump. Throws std::runtime_error when it fails.
    static GraphDump take();

    // The nodes whose media.class starts with `classPrefix`, in the dump's order.
    std::vector<nlohmann::json> nodes(std::string_view classPrefix) const;

    // The node of that node.name, if there is one.
    std::optional<nlohmann::json> node(std::string_view name) const;

    // The object of that id, if there is one.
    std::optional<nlohmann::json> object(int id) const;

    // The node's ports of the direction given ("input" or "output").
    int ports(int nodeId, std::string_view direction) const;

    // The node.name under `key` ("default.audio.source", ...) of the session manager's "default" metadata;
    // empty when it has none.
    std::string defaultNode(std::string_view key) const;

    // The graph's clock rate, from the "settings" metadata.
    double clockRate() const;

private:
    explicit GraphDump(nlohmann::json objects) : objects_(std::move(objects)) {}

    std::optional<nlohmann::json> metadataValue(std::string_view metadata, std::string_view key) const;

    nlohmann::json objects_;
};

// An object's properties: the node's, client's or port's "info.props"; the metadata's "props".
const nlohmann::json& propertiesOf(const nlohmann::json& object);

// A property as text ("" when absent), whatever JSON type pw-dump gave it.
std::string propertyText(const nlohmann::json& object, const std::string& key);
