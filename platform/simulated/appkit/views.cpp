// Views, their layers, visual-effect views and buttons of the simulated application's windows.

#include <platform/appkit_windows.h>

#include "appkit/simulated_application.h"

namespace platform::appkit {

using simulated::SimulatedApplication;
using simulated::withApplication;

std::string viewClassName(const NSView& view) {
    // The class chain never changes, so it needs no lock.
    return view.classChain.front();
}

std::vector<NSView*> viewSubviews(const NSView& view) {
    return withApplication([&](SimulatedApplication&) {
        std::vector<NSView*> subviews;
        for (const auto& subview : view.subviews) subviews.push_back(subview.get());
        return subviews;
    });
}

// What a view is never changes, so these need no lock.

NSButton* viewAsButton(NSView& view) {
    return view.kind == NSView::Kind::button ? static_cast<NSButton*>(&view) : nullptr;
}

NSVisualEffectView* viewAsVisualEffectView(NSView& view) {
    return view.kind == NSView::Kind::visualEffectView ? static_cast<NSVisualEffectView*>(&view) : nullptr;
}

void setViewWantsLayer(NSView& view, bool wantsLayer) {
    withApplication([&](SimulatedApplication&) {
        // A view that takes up a layer again gets a fresh one, as AppKit makes a new backing layer.
        if (wantsLayer && !view.wantsLayer) {
            if (view.layer) {
                *view.layer = CALayer{};
            } else {
                view.layer = std::make_unique<CALayer>();
            }
        }
        view.wantsLayer = wantsLayer;
    });
}

CALayer* viewLayer(NSView& view) {
    return withApplication([&](SimulatedApplication&) { return view.wantsLayer ? view.layer.get() : nullptr; });
}

void setLayerCornerRadius(CALayer& layer, double radius) {
    withApplication([&](SimulatedApplication&) { layer.cornerRadius = radius; });
}

void setLayerMasksToBounds(CALayer& layer, bool masksToBounds) {
    withApplication([&](SimulatedApplication&) { layer.masksToBounds = masksToBounds; });
}

void setVisualEffectState(NSVisualEffectView& view, NSVisualEffectState state) {
    withApplication([&](SimulatedApplication&) { view.state = state; });
}

std::string buttonTitle(const NSButton& button) {
    return withApplication([&](SimulatedApplication&) { return button.title; });
}

NSAttributedString buttonAttributedTitle(const NSButton& button) {
    return withApplication([&](SimulatedApplication&) { return button.attributedTitle; });
}

// As AppKit does, the plain title becomes the styled title's text.
void setButtonAttributedTitle(NSButton& button, NSAttributedString title) {
    withApplication([&](SimulatedApplication&) {
        button.title = title.string();
        button.attributedTitle = std::move(title);
    });
}

}  // namespace platform::appkit
