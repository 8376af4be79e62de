#pragma once

// PipeWire's own command-line tools (pw-cli, pw-dump, pw-link, pw-cat), which the tests use to see and
// change the server as a person at the terminal would.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The tool's path on PATH. Throws std::runtime_error when it is not there.
std::filesystem::path toolPath(std::string_view name);

// Runs the tool to its end and returns its standard output. Throws std::runtime_error with its standard
// error when it fails or takes more than 20 s.
std::string runTool(std::string_view name, const std::vector<std::string>& arguments);
