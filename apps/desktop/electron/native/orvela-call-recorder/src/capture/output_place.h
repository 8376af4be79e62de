#pragma once

// Where a recording is written and how it gets there. The file is never written into an inode that was
// there before (a hard link to another file, a file someone else holds open): it is created anew under a
// hidden name beside its destination and renamed into place at once, so it exists under its own name,
// playable, from its first moment. Nothing below the application's data folder is followed if it is a
// symbolic link, and nothing but a regular file at the destination is replaced.

#include <filesystem>

namespace OutputPlace {

// Creates the recordings folder when it is missing and checks that the destination can be taken: the
// folder is a real folder, and nothing but a regular file (or nothing) is at `output`. Throws
// RecorderError "file-failed" saying why not; never waits on what it finds (a FIFO, say). Removes the
// hidden files that killed recorders left in the folder.
void prepare(const std::filesystem::path& output);

// A fresh name in the destination's folder, hidden and short whatever the destination's length, with the
// destination's extension (which decides the container).
std::filesystem::path hiddenBeside(const std::filesystem::path& output);

// Renames the file created at `hidden` to `output`, replacing a regular file there. Throws RecorderError
// "file-failed", having removed `hidden`.
void moveIntoPlace(const std::filesystem::path& hidden, const std::filesystem::path& output);

}  // namespace OutputPlace
