#pragma once

// AppKit's application, windows and views as the shell's native modules reach them: the application's
// active state and key window, each window's class, style, opacity, shadow and accessibility subrole, and the
// view tree under its content view (buttons, visual-effect views, layers).
//
// Objects are owned by the application; a pointer stays valid while its window is open. Only the
// application's main thread may use them: a call from another thread is not refused, but what it sees may
// be stale.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appkit_text.h"

namespace platform::appkit {

class NSWindow;
class NSView;
class NSButton;
class NSVisualEffectView;
class CALayer;

// --- The application (`NSApp`) ---

// The application's windows (`NSApp.windows`), in the system's order; empty when it has none.
std::vector<NSWindow*> applicationWindows();

// Whether this application is the active one (`NSApp.isActive`).
bool applicationIsActive();

// The window that takes keyboard input (`NSApp.keyWindow`), or null when none of the application's windows
// does.
NSWindow* applicationKeyWindow();

// --- Windows ---

// The runtime class name of the window object ("NSWindow", "NSPanel", "NSStatusBarWindow", or a subclass's).
std::string windowClassName(const NSWindow& window);

// Whether the window is a panel (`NSPanel` or a subclass).
bool windowIsPanel(const NSWindow& window);

// The window's style mask (`styleMask`), an NSWindowStyleMask bit set.
std::uint64_t windowStyleMask(const NSWindow& window);

// The non-activating-panel bit of the style mask.
inline constexpr std::uint64_t NSWindowStyleMaskNonactivatingPanel = 1U << 7;

// The window's content view (`contentView`), or null when it has none.
NSView* windowContentView(const NSWindow& window);

void setWindowOpaque(NSWindow& window, bool opaque);

// Has the window server recompute the window's shadow from its current shape (`invalidateShadow`).
void invalidateWindowShadow(NSWindow& window);

// The subrole the window reports to assistive software (`setAccessibilitySubrole:`), taken as given.
void setWindowAccessibilitySubrole(NSWindow& window, std::string_view subrole);

// --- Views ---

// The runtime class name of the view object ("NSView", "NSButton", "NSStatusBarButton", ...).
std::string viewClassName(const NSView& view);

// The view's direct subviews, back to front.
std::vector<NSView*> viewSubviews(const NSView& view);

// The view as a button (`NSButton` or a subclass), or null when it is none.
NSButton* viewAsButton(NSView& view);

// The view as a visual-effect view (`NSVisualEffectView` or a subclass), or null when it is none.
NSVisualEffectView* viewAsVisualEffectView(NSView& view);

// Makes the view draw into a layer of its own (`wantsLayer`).
void setViewWantsLayer(NSView& view, bool wantsLayer);

// The view's layer, or null when it has none (a view that is not layer-backed).
CALayer* viewLayer(NSView& view);

void setLayerCornerRadius(CALayer& layer, double radius);

// Whether the layer clips its content to its bounds, rounded corners included (`masksToBounds`).
void setLayerMasksToBounds(CALayer& layer, bool masksToBounds);

enum class NSVisualEffectState : std::int64_t { followsWindowActiveState = 0, active = 1, inactive = 2 };

void setVisualEffectState(NSVisualEffectView& view, NSVisualEffectState state);

// --- Buttons ---

// The button's plain title (`title`).
std::string buttonTitle(const NSButton& button);

// The button's styled title (`attributedTitle`): empty when the button has none.
NSAttributedString buttonAttributedTitle(const NSButton& button);

void setButtonAttributedTitle(NSButton& button, NSAttributedString title);

}  // namespace platform::appkit
