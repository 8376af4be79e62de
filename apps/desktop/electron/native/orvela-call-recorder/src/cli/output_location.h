#pragma once

// Where a recording may be written: Application Support/<data folder>/call-recordings/<name>.m4a, the data
// folder being one of the application's own.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace InvocationGuard {

// The output path made absolute against the working directory and normalised, when it names a file
// "*.m4a" directly inside "call-recordings" of one of the application's data folders in Application
// Support (`support`, absent when the system has none).
std::optional<std::filesystem::path> acceptedOutput(std::string_view path,
                                                    const std::filesystem::path& workingDirectory,
                                                    const std::optional<std::string>& support);

// acceptedOutput against this process's working directory and Application Support; a refused path
// writes one "error" event ("invalid-output") and ends the process with status 1.
std::filesystem::path validatedOutput(std::string_view path);

}  // namespace InvocationGuard
