#include "find_status_item_button.h"

#include "find_subview.h"

namespace StatusItemNative {

namespace appkit = platform::appkit;

appkit::NSButton* FindStatusItemButton() {
    for (auto* window : appkit::applicationWindows()) {
        if (appkit::windowClassName(*window).find("StatusBar") == std::string::npos) continue;
        auto* contentView = appkit::windowContentView(*window);
        if (contentView == nullptr) continue;
        if (auto* button = appkit::viewAsButton(*contentView)) return button;
        if (auto* found = FindSubviewOfClassNamed(*contentView, "NSStatusBarButton")) {
            if (auto* button = appkit::viewAsButton(*found)) return button;
        }
    }
    return nullptr;
}

}  // namespace StatusItemNative
