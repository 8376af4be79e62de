#include "visible_title.h"

namespace StatusItemNative {

std::string VisibleTitle(const platform::appkit::NSButton& button,
                         const platform::appkit::NSAttributedString& attributedTitle) {
    return attributedTitle.length() > 0 ? attributedTitle.string() : platform::appkit::buttonTitle(button);
}

}  // namespace StatusItemNative
