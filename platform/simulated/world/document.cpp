#include "world/document.h"

#include <stdexcept>
#include <vector>

namespace platform::simulated {
namespace {

using Event = nlohmann::json::parse_event_t;

// Follows the parser down the document: the objects and lists open around the value being read, each with
// the key or index of its member being read.
class NestingGuard {
public:
    bool operator()(Event event, const nlohmann::json& parsed) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                countMember();
                if (open_.size() == maximumWorldNesting) refuse();
                open_.push_back({event == Event::array_start, "", 0});
                break;
            case Event::key:
                open_.back().key = parsed.get<std::string>();
                break;
            case Event::value:
                countMember();
                break;
            case Event::object_end:
            case Event::array_end:
                open_.pop_back();
                break;
        }
        return true;
    }

private:
    struct Container {
        bool isList;
        std::string key;      // of the member being read, in an object
        std::size_t members;  // read so far, in a list
    };

    void countMember() {
        if (!open_.empty() && open_.back().isList) ++open_.back().members;
    }

    // Names the first levels of the path: that is where the nesting is, and the full path would not fit
    // on a line.
    [[noreturn]] void refuse() const {
        constexpr std::size_t shownLevels = 8;
        std::string path;
        for (std::size_t i = 0; i < open_.size() && i < shownLevels; ++i) {
            const auto& container = open_[i];
            if (container.isList) {
                path += "[" + std::to_string(container.members - 1) + "]";
            } else {
                path += (path.empty() ? "" : ".") + container.key;
            }
        }
        if (open_.size() > shownLevels) path += "...";
        throw std::runtime_error(path + ": expected at most " + std::to_string(maximumWorldNesting) +
                                 " levels of objects and lists");
    }

    std::vector<Container> open_;
};

}  // namespace

nlohmann::json parseDocument(const std::string& text) {
    NestingGuard guard;
    try {
        return nlohmann::json::parse(
            text, [&guard](int, Event event, nlohmann::json& parsed) { return guard(event, parsed); });
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("not JSON: ") + error.what());
    }
}

}  // namespace platform::simulated
