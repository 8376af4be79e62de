#include <platform/fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform::fcntl {
namespace {

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

// The kernel's link for the descriptor names the file by the name it was opened or renamed under. Once that
// name is removed the link names it still, with " (deleted)" after it, though the file may live on under
// another name (a hard link), which the descriptor cannot tell: only a name that still holds the file is an
// answer.
int fcntl(int descriptor, int command, char* buffer) {
    if (command != F_GETPATH) {
        errno = EINVAL;
        return -1;
    }
    struct stat held {};
    if (fstat(descriptor, &held) != 0) return -1;
    char path[MAXPATHLEN + 1];
    const auto length = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path, sizeof path);
    if (length < 0) return -1;
    if (length >= MAXPATHLEN) {
        errno = ENAMETOOLONG;
        return -1;
    }
    path[length] = '\0';
    struct stat named {};
    if (path[0] != '/' || lstat(path, &named) != 0 || !sameFile(named, held)) {
        errno = ENOENT;
        return -1;
    }
    std::memcpy(buffer, path, static_cast<std::size_t>(length) + 1);
    return 0;
}

}  // namespace platform::fcntl
