#include "capture/recording_file.h"

#include <fcntl.h>
#include <platform/fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "capture/output_place.h"
#include "capture/recorder_error.h"

namespace {

[[noreturn]] void refuseFor(int cause) {
    throw RecorderError("file-failed",
                        "No se pudo abrir el fichero de salida: " + std::generic_category().message(cause));
}

}  // namespace

RecordingFile::RecordingFile(std::filesystem::path hidden)
    : descriptor_(open(hidden.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)),
      path_(std::move(hidden)) {
    if (descriptor_ < 0) refuseFor(errno);
    // Nobody else can know the new file yet: the lock is taken at once, or the file system has none.
    if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    const int cause = errno;
    unlink(path_.c_str());
    close(descriptor_);
    refuseFor(cause);
}

RecordingFile::RecordingFile(RecordingFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

RecordingFile::~RecordingFile() {
    if (descriptor_ >= 0) close(descriptor_);
}

void RecordingFile::moveTo(const std::filesystem::path& output, const RecordingFile* replacing) {
    OutputPlace::moveIntoPlace(path_, output, replacing && OutputPlace::names(output, replacing->descriptor_));
    path_ = output;
}

std::optional<std::filesystem::path> RecordingFile::location() const {
    if (OutputPlace::names(path_, descriptor_)) return path_;
    namespace pf = platform::fcntl;
    char found[pf::MAXPATHLEN];
    // Checked again: a system may answer with the last name of a file that has none left.
    if (pf::fcntl(descriptor_, pf::F_GETPATH, found) == 0 && OutputPlace::names(found, descriptor_))
        return std::filesystem::path(found);
    return std::nullopt;
}

std::int64_t RecordingFile::size() const {
    struct stat status {};
    return fstat(descriptor_, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : 0;
}

void RecordingFile::remove() const {
    if (const auto where = location()) unlink(where->c_str());
}
