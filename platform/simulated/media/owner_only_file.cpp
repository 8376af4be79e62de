#include "owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "system_failure.h"

namespace platform::simulated::media {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "una FIFO";
    if (S_ISCHR(mode)) return "un dispositivo de caracteres";
    if (S_ISBLK(mode)) return "un dispositivo de bloques";
    if (S_ISSOCK(mode)) return "un socket";
    if (S_ISDIR(mode)) return "una carpeta";
    return "algo";
}

// Opening never waits (on a FIFO without a reader, on a device): what was opened is looked at first.
void requireRegularFile(int descriptor, const std::filesystem::path& path) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) fail("No se puede examinar " + path.string(), errno);
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error("En " + path.string() + " hay " + kindOf(status.st_mode) + ", no un archivo normal");
}

void makeBlocking(int descriptor, const std::filesystem::path& path) {
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail("No se puede preparar " + path.string(), errno);
}

}  // namespace

Descriptor createOwnerOnly(const std::filesystem::path& path) {
    Descriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (file.get() < 0) {
        const int cause = errno;
        fail("El archivo " + path.string() + " " + (cause == ELOOP ? "es un enlace simbólico" : "no se puede crear"),
             cause);
    }
    requireRegularFile(file.get(), path);
    makeBlocking(file.get(), path);
    // Emptied only now that it is known to be a file: O_TRUNC would act before anything was checked.
    if (ftruncate(file.get(), 0) != 0) fail("No se puede vaciar " + path.string(), errno);
    // An existing file keeps its mode through O_CREAT, and a new one gets what the umask leaves: either way a
    // recording must end up readable by its owner alone.
    if (fchmod(file.get(), 0600) != 0) fail("No se pueden ajustar los permisos de " + path.string(), errno);
    return file;
}

}  // namespace platform::simulated::media
