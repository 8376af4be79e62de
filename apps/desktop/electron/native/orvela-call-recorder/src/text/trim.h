#pragma once

#include <string>
#include <string_view>

// The text without Unicode white space (line breaks included) at either end.
std::string trimWhiteSpace(std::string_view utf8);
