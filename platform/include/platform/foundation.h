#pragma once

// Reference-counted immutable texts, as the platform's services hand them out.

#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

struct StringObject;
using StringRef = const StringObject*;

// A new text holding the UTF-8 bytes; the caller owns one reference.
StringRef StringCreateWithUTF8(std::string_view utf8);

// Gives up one reference; the text is freed with the last one. Null is ignored.
void StringRelease(StringRef text);

// The text's UTF-8 bytes. Null gives the empty text.
std::string StringCopyUTF8(StringRef text);

// A fresh random (version 4) UUID in canonical upper-case text: 8-4-4-4-12 hexadecimal digits.
std::string UUIDString();

// The user's Application Support folder, or nothing when the system cannot tell.
std::optional<std::string> applicationSupportDirectory();

}  // namespace platform::foundation
