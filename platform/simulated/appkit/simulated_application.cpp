#include "appkit/simulated_application.h"

#include <algorithm>
#include <stdexcept>

namespace platform::simulated {

using appkit::NSWindow;

std::unique_ptr<appkit::NSView> makeView(ClassChain chain) {
    if (isKindOfClass(chain, "NSButton")) return std::make_unique<appkit::NSButton>(std::move(chain));
    if (isKindOfClass(chain, "NSVisualEffectView")) {
        return std::make_unique<appkit::NSVisualEffectView>(std::move(chain));
    }
    return std::make_unique<appkit::NSView>(std::move(chain));
}

SimulatedApplication::SimulatedApplication()
    : windowClasses({{"NSWindow", ""}, {"NSPanel", "NSWindow"}, {"NSStatusBarWindow", "NSWindow"}}),
      viewClasses({{"NSView", ""},
                   {"NSControl", "NSView"},
                   {"NSButton", "NSControl"},
                   {"NSStatusBarButton", "NSButton"},
                   {"NSVisualEffectView", "NSView"}}) {}

SimulatedApplication& SimulatedApplication::instance() {
    static SimulatedApplication application;
    return application;
}

NSWindow& SimulatedApplication::open(ClassChain chain, std::uint64_t styleMask,
                                     std::unique_ptr<appkit::NSView> contentView) {
    open_.push_back(std::make_unique<NSWindow>(nextIdentifier_++, std::move(chain), styleMask, std::move(contentView)));
    return *open_.back();
}

NSWindow& SimulatedApplication::window(int identifier) {
    for (const auto* list : {&open_, &closed_}) {
        for (const auto& window : *list) {
            if (window->identifier == identifier) return *window;
        }
    }
    throw std::invalid_argument("no window " + std::to_string(identifier) + " was opened");
}

bool SimulatedApplication::isOpen(const NSWindow& window) const {
    return std::any_of(open_.begin(), open_.end(), [&](const auto& open) { return open.get() == &window; });
}

void SimulatedApplication::close(NSWindow& window) {
    const auto found =
        std::find_if(open_.begin(), open_.end(), [&](const auto& open) { return open.get() == &window; });
    if (found == open_.end()) return;
    closed_.push_back(std::move(*found));
    open_.erase(found);
    if (key_ == &window) key_ = nullptr;
}

void SimulatedApplication::setKeyWindow(NSWindow* window) {
    if (window != nullptr && !isOpen(*window)) {
        throw std::invalid_argument("window " + std::to_string(window->identifier) + " is closed");
    }
    key_ = window;
}

void SimulatedApplication::reset() {
    active = false;
    appearance = appkit::NSAppearanceNameAqua;
    key_ = nullptr;
    open_.clear();
    closed_.clear();
    nextIdentifier_ = 1;
    windowClasses.reset();
    viewClasses.reset();
}

}  // namespace platform::simulated
