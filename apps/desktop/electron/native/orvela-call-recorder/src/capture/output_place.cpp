#include "capture/output_place.h"

#include <fcntl.h>
#include <platform/stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

[[noreturn]] void refuseRecorded() {
    refuse("otra grabación ya está grabando en ese archivo");
}

// How often the file at the destination may come and go between two looks at it before the move gives up.
constexpr int placeTries = 8;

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

// The file at `output`, opened without following a link or waiting on what is there, or -1 with errno set.
int openExisting(const std::filesystem::path& output) {
    return open(output.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// The regular file at `output`, locked so that no other recording takes it meanwhile; -1 when it was removed
// or replaced before it was held. Refuses one that a recording holds.
int holdFinished(const std::filesystem::path& output) {
    const int file = openExisting(output);
    if (file < 0 && errno == ENOENT) return -1;
    if (file < 0) refuse(systemText(errno));
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        refuse("en su lugar hay algo que no es un archivo");
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        close(file);
        if (cause == EWOULDBLOCK) refuseRecorded();
        refuse(systemText(cause));
    }
    if (names(output, file)) return file;
    close(file);
    return -1;
}

// A free name is taken by a rename that replaces nothing: whatever came there meanwhile (another recording)
// makes it fail instead, and the file there is then looked at.
void place(const std::filesystem::path& hidden, const std::filesystem::path& output) {
    namespace ps = platform::stdio;
    for (int tries = 0; tries < placeTries; ++tries) {
        if (ps::renamex_np(hidden.c_str(), output.c_str(), ps::RENAME_EXCL) == 0) return;
        if (errno != EEXIST) refuse(systemText(errno));
        const int finished = holdFinished(output);
        if (finished < 0) continue;
        const bool renamed = std::rename(hidden.c_str(), output.c_str()) == 0;
        const int cause = errno;
        close(finished);
        if (!renamed) refuse(systemText(cause));
        return;
    }
    refuse("otro programa cambia el archivo sin parar");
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

bool names(const std::filesystem::path& path, int descriptor) {
    struct stat there {};
    struct stat held {};
    return lstat(path.c_str(), &there) == 0 && fstat(descriptor, &held) == 0 && there.st_dev == held.st_dev &&
           there.st_ino == held.st_ino;
}

void checkFree(const std::filesystem::path& output) {
    const int file = openExisting(output);
    if (file < 0) return;
    // Shared, so that two recorders looking at once do not take each other for a recording.
    const bool held = flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(file);
    if (held) refuseRecorded();
}

std::filesystem::path hiddenBeside(const std::filesystem::path& output) {
    std::random_device entropy;
    const auto draw = (static_cast<unsigned long long>(entropy()) << 32) | entropy();
    char name[64];
    std::snprintf(name, sizeof name, "%s%0*llx", hiddenPrefix.data(), static_cast<int>(hiddenDigits), draw);
    return output.parent_path() / (name + output.extension().string());
}

void moveIntoPlace(const std::filesystem::path& hidden, const std::filesystem::path& output, bool replacingOwn) {
    try {
        if (!replacingOwn) {
            place(hidden, output);
        } else if (std::rename(hidden.c_str(), output.c_str()) != 0) {
            refuse(systemText(errno));
        }
    } catch (const RecorderError&) {
        std::error_code ignored;
        std::filesystem::remove(hidden, ignored);
        throw;
    }
}

}  // namespace OutputPlace
