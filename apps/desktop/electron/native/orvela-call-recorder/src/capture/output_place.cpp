#include "capture/output_place.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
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
}

std::filesystem::path hiddenBeside(const std::filesystem::path& output) {
    std::random_device entropy;
    const auto draw = (static_cast<unsigned long long>(entropy()) << 32) | entropy();
    char name[64];
    std::snprintf(name, sizeof name, ".orvela-%016llx", draw);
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
