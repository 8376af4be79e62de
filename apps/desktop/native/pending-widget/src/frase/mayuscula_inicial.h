#pragma once

#include <string>
#include <string_view>

// The UTF-8 text with its first character in upper case (the full Unicode mapping, so "ß" becomes "SS")
// and the rest as it was; an empty text, or one that does not start with a well-formed character, is
// returned unchanged.
std::string conMayusculaInicial(std::string_view texto);
