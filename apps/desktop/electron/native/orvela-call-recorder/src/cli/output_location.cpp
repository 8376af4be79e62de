#include "cli/output_location.h"

#include <platform/foundation.h>

#include <algorithm>
#include <array>

#include "events/emit.h"

namespace InvocationGuard {
namespace {

constexpr std::array<std::string_view, 6> allowedDataFolders = {
    "@orvela-os/desktop", "@orvela-os/desktop-dev", "ORVELA OS", "ORVELA OS Dev", "Electron", "Electron-dev"};

// Absolute, without "." and with ".." resolved, and without a trailing slash (links are not followed).
std::filesystem::path standardised(std::string_view path, const std::filesystem::path& workingDirectory) {
    const std::filesystem::path given(path);
    auto normal = (given.is_absolute() ? given : workingDirectory / given).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

bool isAllowedDataFolder(std::string_view folder) {
    return std::find(allowedDataFolders.begin(), allowedDataFolders.end(), folder) != allowedDataFolders.end();
}

}  // namespace

std::optional<std::filesystem::path> acceptedOutput(std::string_view path,
                                                    const std::filesystem::path& workingDirectory,
                                                    const std::optional<std::string>& support) {
    if (!support || support->empty()) return std::nullopt;
    const auto url = standardised(path, workingDirectory);
    const auto supportPrefix = standardised(*support, workingDirectory).string() + "/";
    const auto full = url.string();
    const auto parent = url.parent_path();
    const auto grandparent = parent.parent_path().string();
    const auto folder = grandparent.starts_with(supportPrefix) ? grandparent.substr(supportPrefix.size()) : "";
    const auto name = url.filename().string();
    const auto dot = name.rfind('.');
    const bool accepted = full.starts_with(supportPrefix) && path.find("..") == std::string_view::npos &&
                          isAllowedDataFolder(folder) && parent.filename() == "call-recordings" &&
                          dot != std::string::npos && name.substr(dot + 1) == "m4a";
    if (!accepted) return std::nullopt;
    return url;
}

std::filesystem::path validatedOutput(std::string_view path) {
    std::error_code noDirectory;
    const auto workingDirectory = std::filesystem::current_path(noDirectory);
    if (const auto url = acceptedOutput(path, workingDirectory, platform::foundation::applicationSupportDirectory())) {
        return *url;
    }
    Emit::event("error", {{"code", "invalid-output"}, {"message", "La ruta de salida no está permitida"}});
    Emit::exit(1);
}

}  // namespace InvocationGuard
