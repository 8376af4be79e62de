#pragma once

// Runtime classes of the simulated application's objects: AppKit's own window and view classes, and the
// subclasses a test declares by naming their superclass. Callers hold the application's lock.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::simulated {

// A class and its superclasses, the object's own class first, the root last.
using ClassChain = std::vector<std::string>;

bool isKindOfClass(const ClassChain& chain, std::string_view className);

class ClassHierarchy {
public:
    // Each built-in class with its superclass; the root's superclass is empty.
    using Declaration = std::pair<std::string_view, std::string_view>;
    explicit ClassHierarchy(std::vector<Declaration> builtIns);

    // The chain of `className`. A class not known yet is declared with `superclass`, which must be known; a
    // known class named with a different superclass is refused. Throws std::invalid_argument.
    ClassChain chainOf(std::string_view className, std::optional<std::string_view> superclass);

    // Forgets the declared subclasses, keeping the built-in classes.
    void reset();

private:
    std::vector<Declaration> builtIns_;
    std::map<std::string, std::string, std::less<>> superclassOf_;
};

}  // namespace platform::simulated
