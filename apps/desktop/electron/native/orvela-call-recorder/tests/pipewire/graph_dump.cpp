#include "graph_dump.h"

#include <sstream>
#include <vector>

#include "pipewire_tools.h"

namespace {

using nlohmann::json;

bool isType(const json& object, std::string_view type) {
    return object.value("type", "") == "PipeWire:Interface:" + std::string(type);
}

}  // namespace

const json& propertiesOf(const json& object) {
    static const json none = json::object();
    if (object.contains("info") && object["info"].contains("props")) return object["info"]["props"];
    if (object.contains("props")) return object["props"];
    return none;
}

std::string propertyText(const json& object, const std::string& key) {
    const auto& properties = propertiesOf(object);
    if (!properties.contains(key)) return "";
    const auto& value = properties[key];
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// pw-dump writes the objects as one JSON array, then another for each batch of changes it heard while it
// wrote them: an object again in full, or with "info" null once removed.
GraphDump GraphDump::take() {
    std::istringstream output(runTool("pw-dump", {}));
    std::vector<json> objects;
    for (json batch; output >> std::ws && output.peek() != EOF;) {
        output >> batch;
        for (auto& object : batch) {
            std::erase_if(objects, [&](const json& o) { return o["id"] == object["id"]; });
            if (!(object.contains("info") && object["info"].is_null())) objects.push_back(std::move(object));
        }
    }
    return GraphDump(json(std::move(objects)));
}

std::vector<json> GraphDump::nodes(std::string_view classPrefix) const {
    std::vector<json> found;
    for (const auto& object : objects_) {
        if (isType(object, "Node") && propertyText(object, "media.class").starts_with(classPrefix))
            found.push_back(object);
    }
    return found;
}

std::optional<json> GraphDump::node(std::string_view name) const {
    for (const auto& object : objects_) {
        if (isType(object, "Node") && propertyText(object, "node.name") == name) return object;
    }
    return std::nullopt;
}

std::optional<json> GraphDump::object(int id) const {
    for (const auto& object : objects_) {
        if (object.value("id", -1) == id) return object;
    }
    return std::nullopt;
}

int GraphDump::ports(int nodeId, std::string_view direction) const {
    int count = 0;
    for (const auto& object : objects_) {
        if (isType(object, "Port") && propertyText(object, "node.id") == std::to_string(nodeId) &&
            object["info"].value("direction", "") == direction)
            ++count;
    }
    return count;
}

std::optional<json> GraphDump::metadataValue(std::string_view metadata, std::string_view key) const {
    for (const auto& object : objects_) {
        if (!isType(object, "Metadata") || propertyText(object, "metadata.name") != metadata) continue;
        for (const auto& entry : object.value("metadata", json::array())) {
            if (entry.value("subject", -1) == 0 && entry.value("key", "") == key) return entry["value"];
        }
    }
    return std::nullopt;
}

std::string GraphDump::defaultNode(std::string_view key) const {
    const auto value = metadataValue("default", key);
    return value && value->is_object() ? value->value("name", "") : "";
}

double GraphDump::clockRate() const {
    const auto value = metadataValue("settings", "clock.rate");
    return value && value->is_number() ? value->get<double>() : 0;
}
