#pragma once

#include <platform/appkit_text.h>
#include <platform/appkit_windows.h>

#include <string>

namespace StatusItemNative {

// The text a status item button shows: its styled title's text when that is not empty, else its plain
// title. `attributedTitle` is the button's, read once by the caller.
std::string VisibleTitle(const platform::appkit::NSButton& button,
                         const platform::appkit::NSAttributedString& attributedTitle);

}  // namespace StatusItemNative
