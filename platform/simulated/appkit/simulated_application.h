#pragma once

// The simulated application behind appkit_windows.h: its active state, its windows and the view trees under
// them, set up by the test-only control and changed by the product through the seam.
//
// Every object here is guarded by the desktop's lock, so any thread may call the seam's functions and the
// control: each holds it for its call or, on a thread in an autorelease pool, the first takes it and the
// pool keeps it until it ends. The application owns every window; a closed window leaves the
// list but is kept, with its views and layers, until `reset`, so that a pointer the product still holds
// never dangles and no later window or view takes a closed one's address.

#include <platform/appkit_text.h>
#include <platform/appkit_windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/class_hierarchy.h"
#include "foundation/autorelease_pool.h"

namespace platform::appkit {

class CALayer {
public:
    double cornerRadius = 0;
    bool masksToBounds = false;
};

class NSView {
public:
    // Which of the view objects it is, told without a dynamic cast.
    enum class Kind { view, button, visualEffectView };

    explicit NSView(simulated::ClassChain chain) : NSView(std::move(chain), Kind::view) {}
    virtual ~NSView() = default;
    NSView(const NSView&) = delete;
    NSView& operator=(const NSView&) = delete;

    const simulated::ClassChain classChain;
    const Kind kind;
    bool wantsLayer = false;
    // Made the first time the view wants a layer, and kept when it stops wanting one (it is then not
    // reported), so that a pointer to it never dangles.
    std::unique_ptr<CALayer> layer;
    std::vector<std::unique_ptr<NSView>> subviews;

protected:
    NSView(simulated::ClassChain chain, Kind objectKind) : classChain(std::move(chain)), kind(objectKind) {}
};

class NSButton final : public NSView {
public:
    explicit NSButton(simulated::ClassChain chain) : NSView(std::move(chain), Kind::button) {}

    std::string title;
    NSAttributedString attributedTitle;
};

class NSVisualEffectView final : public NSView {
public:
    explicit NSVisualEffectView(simulated::ClassChain chain) : NSView(std::move(chain), Kind::visualEffectView) {}

    NSVisualEffectState state = NSVisualEffectState::followsWindowActiveState;
};

class NSWindow {
public:
    NSWindow(int windowIdentifier, simulated::ClassChain chain, std::uint64_t mask, std::unique_ptr<NSView> content)
        : identifier(windowIdentifier),
          classChain(std::move(chain)),
          styleMask(mask),
          contentView(std::move(content)) {}

    const int identifier;  // what the control names the window by
    const simulated::ClassChain classChain;
    std::uint64_t styleMask = 0;
    bool opaque = true;
    int shadowInvalidations = 0;
    std::optional<std::string> accessibilitySubrole;
    std::unique_ptr<NSView> contentView;
};

}  // namespace platform::appkit

namespace platform::simulated {

// The view object for a class chain: a button for a kind of "NSButton", a visual-effect view for a kind of
// "NSVisualEffectView", a plain view otherwise.
std::unique_ptr<appkit::NSView> makeView(ClassChain chain);

class SimulatedApplication {
public:
    static SimulatedApplication& instance();

    // Everything below: only with the lock held.

    bool active = false;
    // The name of the appearance the application draws in, one the system knows.
    std::string appearance{appkit::NSAppearanceNameAqua};
    ClassHierarchy windowClasses;
    ClassHierarchy viewClasses;

    appkit::NSAppearance currentAppearance() const { return *appkit::NSAppearance::appearanceNamed(appearance); }

    // The open windows, in opening order.
    const std::vector<std::unique_ptr<appkit::NSWindow>>& windows() const { return open_; }

    appkit::NSWindow& open(ClassChain chain, std::uint64_t styleMask, std::unique_ptr<appkit::NSView> contentView);

    // The window the control named, open or closed. Throws std::invalid_argument for one never opened.
    appkit::NSWindow& window(int identifier);
    bool isOpen(const appkit::NSWindow& window) const;

    // Takes the window off the list; a key window stops being key.
    void close(appkit::NSWindow& window);

    // The window that takes keyboard input when the application is active; null for none.
    void setKeyWindow(appkit::NSWindow* window);
    // The key window as the system reports it: only while the application is active.
    appkit::NSWindow* keyWindow() const { return active ? key_ : nullptr; }

    // Back to a new process's application: inactive, in the light appearance, no window, only AppKit's own classes.
    void reset();

private:
    SimulatedApplication();

    std::vector<std::unique_ptr<appkit::NSWindow>> open_;
    std::vector<std::unique_ptr<appkit::NSWindow>> closed_;
    appkit::NSWindow* key_ = nullptr;
    int nextIdentifier_ = 1;
};

// Runs `use` on the application with the desktop's lock held, and answers what it answers. A dynamic colour's
// provider resolved under it may itself ask AppKit, and so take the lock again.
template <typename Use>
auto withApplication(Use&& use) {
    auto& application = SimulatedApplication::instance();
    return desktopLock().withLock([&] { return use(application); });
}

}  // namespace platform::simulated
