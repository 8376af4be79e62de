#include "file_place.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "system_failure.h"

namespace platform::simulated::media {
namespace {

std::filesystem::path currentPath(int descriptor) {
    std::error_code failed;
    auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), failed);
    if (failed) fail("No se puede saber dónde está el archivo", failed.value());
    if (!path.is_absolute() || !path.has_filename())
        throw std::runtime_error("El archivo no está en ninguna carpeta: " + path.string());
    return path;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

FilePlace FilePlace::of(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) fail("No se puede examinar el archivo", errno);
    auto path = currentPath(descriptor);
    // Its name then ends in " (deleted)", which a living file may have as well: the link count tells.
    if (status.st_nlink == 0) throw std::runtime_error("El archivo se borró mientras se escribía: " + path.string());
    Descriptor folder(open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) fail("No se puede abrir la carpeta de " + path.string(), errno);
    return FilePlace(std::move(folder), std::move(path));
}

FilePlace::FilePlace(Descriptor folder, std::filesystem::path path)
    : folder_(std::move(folder)), path_(std::move(path)), name_(path_.filename().string()) {}

bool FilePlace::holds(int descriptor) const {
    struct stat there {};
    struct stat opened {};
    return fstatat(folder(), name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && fstat(descriptor, &opened) == 0 &&
           sameFile(there, opened);
}

}  // namespace platform::simulated::media
