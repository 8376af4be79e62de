#include "capture/output_place.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "capture/recorder_error.h"

namespace OutputPlace {
namespace {

[[noreturn]] void refuse(const std::string& why) {
    throw RecorderError("file-failed", "No se pudo abrir el fichero de salida: " + why);
}

std::string systemText(int cause) {
    return std::generic_category().message(cause);
}

// The recordings folder itself, not what a link there points at.
void checkFolder(const std::filesystem::path& folder) {
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) refuse(systemText(errno));
    if (S_ISLNK(status.st_mode)) refuse("la carpeta " + folder.filename().string() + " es un enlace simbólico");
    if (!S_ISDIR(status.st_mode)) refuse(systemText(ENOTDIR));
}

constexpr std::string_view hiddenPrefix = ".orvela-";
constexpr std::size_t hiddenDigits = 16;

bool isHiddenName(const std::string& name, const std::string& extension) {
    if (name.size() != hiddenPrefix.size() + hiddenDigits + extension.size()) return false;
    if (!name.starts_with(hiddenPrefix) || !name.ends_with(extension)) return false;
    const auto digits = std::string_view(name).substr(hiddenPrefix.size(), hiddenDigits);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A recorder killed between making its file and renaming it leaves the file under its hidden name. Such a
// file lives for milliseconds in a recorder that runs, so one a minute old is a leftover.
void removeLeftovers(const std::filesystem::path& folder, const std::string& extension) {
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (!isHiddenName(entry.path().filename().string(), extension)) continue;
        if (!entry.is_regular_file(ignored) || now - entry.last_write_time(ignored) < std::chrono::minutes(1)) continue;
        std::filesystem::remove(entry.path(), ignored);
    }
}

void checkDestination(const std::filesystem::path& output) {
    struct stat status {};
    if (lstat(output.c_str(), &status) != 0) {
        if (errno == ENOENT) return;
        refuse(systemText(errno));
    }
    if (S_ISLNK(status.st_mode)) refuse(systemText(ELOOP));
    if (!S_ISREG(status.st_mode)) refuse("en su lugar hay algo que no es un archivo");
}

}  // namespace

void prepare(const std::filesystem::path& output) {
    const auto folder = output.parent_path();
    std::error_code ignored;
    // Above the recordings folder, links are the user's business and are followed.
    std::filesystem::create_directories(folder.parent_path(), ignored);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) refuse(systemText(errno));
    checkFolder(folder);
    checkDestination(output);
    removeLeftovers(folder, output.extension().string());
}

std::filesystem::path hiddenBeside(const std::filesystem::path& output) {
    std::random_device entropy;
    const auto draw = (static_cast<unsigned long long>(entropy()) << 32) | entropy();
    char name[64];
    std::snprintf(name, sizeof name, "%s%0*llx", hiddenPrefix.data(), static_cast<int>(hiddenDigits), draw);
    return output.parent_path() / (name + output.extension().string());
}

void moveIntoPlace(const std::filesystem::path& hidden, const std::filesystem::path& output) {
    if (std::rename(hidden.c_str(), output.c_str()) == 0) return;
    const int cause = errno;
    std::error_code ignored;
    std::filesystem::remove(hidden, ignored);
    refuse(systemText(cause));
}

}  // namespace OutputPlace
