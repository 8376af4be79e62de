#include "appkit/class_hierarchy.h"

#include <algorithm>
#include <stdexcept>

namespace platform::simulated {

bool isKindOfClass(const ClassChain& chain, std::string_view className) {
    return std::find(chain.begin(), chain.end(), className) != chain.end();
}

ClassHierarchy::ClassHierarchy(std::vector<Declaration> builtIns) : builtIns_(std::move(builtIns)) {
    reset();
}

void ClassHierarchy::reset() {
    superclassOf_.clear();
    for (const auto& [className, superclass] : builtIns_) superclassOf_.emplace(className, superclass);
}

ClassChain ClassHierarchy::chainOf(std::string_view className, std::optional<std::string_view> superclass) {
    if (className.empty()) throw std::invalid_argument("a class needs a name");
    const auto known = superclassOf_.find(className);
    if (known == superclassOf_.end()) {
        if (!superclass) throw std::invalid_argument("class \"" + std::string(className) + "\" needs a superclass");
        if (!superclassOf_.contains(*superclass)) {
            throw std::invalid_argument("superclass \"" + std::string(*superclass) + "\" is no known class");
        }
        superclassOf_.emplace(className, *superclass);
    } else if (superclass && known->second != *superclass) {
        throw std::invalid_argument("class \"" + std::string(className) + "\" is a subclass of \"" + known->second +
                                    "\", not of \"" + std::string(*superclass) + "\"");
    }
    // Declared classes only ever name known superclasses, so every walk ends at a root.
    ClassChain chain;
    for (std::string current(className); !current.empty(); current = superclassOf_.find(current)->second) {
        chain.push_back(current);
    }
    return chain;
}

}  // namespace platform::simulated
