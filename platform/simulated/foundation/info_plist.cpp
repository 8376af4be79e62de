#include "foundation/info_plist.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace platform::simulated {
namespace {

struct PlistFree {
    void operator()(plist_t plist) const { plist_free(plist); }
};
using Plist = std::unique_ptr<void, PlistFree>;

foundation::InfoDictionaryValue valueOf(plist_t node) {
    if (plist_get_node_type(node) != PLIST_STRING) return foundation::NonTextInfoValue{};
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return std::string(text, static_cast<std::size_t>(length));
}

InfoDictionary entriesOf(plist_t dictionary) {
    InfoDictionary entries;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &value);
        if (key == nullptr) break;
        entries.emplace(key, valueOf(value));
        std::free(key);
    }
    std::free(iterator);
    return entries;
}

}  // namespace

std::optional<InfoDictionary> readInfoPlist(const std::string& path, std::string* error) {
    const auto contents = foundation::dataWithContentsOfFile(path);
    if (const auto* failure = std::get_if<std::error_code>(&contents)) {
        *error = path + ": " + failure->message();
        return std::nullopt;
    }
    const auto& data = std::get<foundation::Data>(contents);
    plist_t root = nullptr;
    if (data.size() <= std::numeric_limits<std::uint32_t>::max()) {
        plist_from_memory(data.data(), static_cast<std::uint32_t>(data.size()), &root);
    }
    const Plist plist(root);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) {
        *error = path + ": not a property list holding a dictionary";
        return std::nullopt;
    }
    return entriesOf(root);
}

}  // namespace platform::simulated
