#pragma once

// Control of open files: where an open file is now.

namespace platform::fcntl {

inline constexpr int MAXPATHLEN = 1024;

// The command that asks for an open file's path.
inline constexpr int F_GETPATH = 50;

// With F_GETPATH: writes the path of the file open as `descriptor` into `buffer` (MAXPATHLEN bytes) with a
// terminating zero byte and returns 0. The path is the file's as it is now, after any rename of it or of a
// folder above it. -1 with errno set when there is none: ENOENT for a file deleted from every folder (or
// that no folder holds, a pipe), ENAMETOOLONG for a path that does not fit, EBADF for a descriptor that is
// not open, EINVAL for any other command.
int fcntl(int descriptor, int command, char* buffer);

}  // namespace platform::fcntl
