#include "replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "system_failure.h"

namespace platform::simulated::media {
namespace {

// Names are drawn at random; a clash with a file planted under one only costs another draw.
constexpr int nameDraws = 16;

// Of a fixed, short length, so that it fits wherever the place's own name does.
std::string hiddenName(std::mt19937_64& draw) {
    char name[32];
    std::snprintf(name, sizeof name, ".orvela-%016llx.tmp", static_cast<unsigned long long>(draw()));
    return name;
}

// What a file system that cannot make unnamed files answers.
bool refusesUnnamed(int cause) {
    return cause == EOPNOTSUPP || cause == EISDIR || cause == EINVAL;
}

// Tries fresh names until `attempt` succeeds with one, which it returns; throws with `what` and the cause.
template <typename Attempt>
std::string underFreshName(const std::string& what, Attempt attempt) {
    std::mt19937_64 draw(std::random_device{}());
    for (int tries = 1;; ++tries) {
        auto name = hiddenName(draw);
        if (attempt(name)) return name;
        if (errno != EEXIST || tries == nameDraws) fail(what, errno);
    }
}

Descriptor createUnnamedOrHidden(const FilePlace& place, std::string& hidden) {
    const std::string what = "No se puede crear un archivo junto a " + place.path().string();
    Descriptor unnamed(openat(place.folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (unnamed.get() >= 0) return unnamed;
    if (!refusesUnnamed(errno)) fail(what, errno);
    int created = -1;
    hidden = underFreshName(what, [&](const std::string& name) {
        created = openat(place.folder(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return created >= 0;
    });
    return Descriptor(created);
}

}  // namespace

ReplacementFile::ReplacementFile(const FilePlace& place)
    : place_(place), file_(createUnnamedOrHidden(place, hiddenName_)) {
    // The umask may have left less than 0600; the recording this becomes must be readable by its owner.
    if (fchmod(file_.get(), 0600) != 0) {
        const int cause = errno;
        removeHiddenName();
        fail("No se pueden ajustar los permisos del archivo completado", cause);
    }
}

ReplacementFile::~ReplacementFile() {
    if (!replaced_) removeHiddenName();
}

void ReplacementFile::replace(int original) {
    // Without it a power cut soon after the rename could leave an empty file where the recording was.
    if (fsync(file_.get()) != 0) fail("No se puede guardar el archivo completado", errno);
    if (hiddenName_.empty()) giveHiddenName();
    if (!place_.holds(original))
        throw std::runtime_error("Otro archivo ha ocupado el lugar de " + place_.path().string() +
                                 "; se deja como está");
    if (renameat(place_.folder(), hiddenName_.c_str(), place_.folder(), place_.name().c_str()) != 0)
        fail("No se puede reemplazar " + place_.path().string(), errno);
    replaced_ = true;
    // The rename is only on the disk once its folder is.
    if (fsync(place_.folder()) != 0) fail("No se puede guardar la carpeta de " + place_.path().string(), errno);
}

// The name comes last, just before the rename, so that only that moment could leave it behind.
void ReplacementFile::giveHiddenName() {
    const auto self = "/proc/self/fd/" + std::to_string(file_.get());
    hiddenName_ = underFreshName("No se puede dar nombre al archivo completado", [&](const std::string& name) {
        return linkat(AT_FDCWD, self.c_str(), place_.folder(), name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

void ReplacementFile::removeHiddenName() const {
    if (!hiddenName_.empty()) unlinkat(place_.folder(), hiddenName_.c_str(), 0);
}

}  // namespace platform::simulated::media
