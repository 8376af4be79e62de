#pragma once

// Info.plist files, read with libplist: the top-level dictionary, with texts kept and every other kind of
// value only marked as such.

#include <platform/foundation.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform::simulated {

using InfoDictionary = std::map<std::string, foundation::InfoDictionaryValue, std::less<>>;

// The dictionary of the property list file (XML or binary); nothing, with `error` set to a description for
// people, when the file cannot be read or its top level is not a dictionary.
std::optional<InfoDictionary> readInfoPlist(const std::string& path, std::string* error);

}  // namespace platform::simulated
