#include <platform/stdio.h>

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

namespace platform::stdio {

int renamex_np(const char* from, const char* to, unsigned int flags) {
    if ((flags & ~RENAME_EXCL) != 0) {
        errno = EINVAL;
        return -1;
    }
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, (flags & RENAME_EXCL) != 0 ? RENAME_NOREPLACE : 0) == 0) return 0;
    // What a file system without the exclusive rename answers here, in the system's word for it.
    if (errno == EINVAL) errno = ENOTSUP;
    return -1;
}

}  // namespace platform::stdio
