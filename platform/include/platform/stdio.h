#pragma once

// Renaming files, beyond what rename(2) can say.

namespace platform::stdio {

// Fail instead of replacing anything at the new name.
inline constexpr unsigned int RENAME_EXCL = 0x00000004;

// Renames `from` to `to` as rename(2) does. With RENAME_EXCL, in the same single step, only when nothing is at
// `to`: otherwise nothing changes and errno is EEXIST. 0, or -1 with errno set; EINVAL for flags it does not
// know, ENOTSUP on a file system that cannot rename that way.
int renamex_np(const char* from, const char* to, unsigned int flags);

}  // namespace platform::stdio
