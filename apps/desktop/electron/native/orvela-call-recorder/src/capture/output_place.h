#pragma once

// Where a recording is written and how it gets there. The file is never written into an inode that was
// there before (a hard link to another file, a file someone else holds open): it is created anew under a
// hidden name beside its destination and renamed into place at once, so it exists under its own name,
// playable, from its first moment. Nothing below the application's data folder is followed if it is a
// symbolic link, and nothing but a regular file at the destination is replaced.
//
// One recording at a time per destination: a recorder holds an advisory lock on its own file (RecordingFile)
// from the moment it creates it, and the file at a destination is claimed while it is locked. So the claim
// follows the file through its rename into place, a recorder that dies leaves nothing held (the system lets
// its locks go), and a finished recording, which nobody holds, is replaced by the next one.

#include <filesystem>

namespace OutputPlace {

// Creates the recordings folder when it is missing and checks that the destination can be taken: the
// folder is a real folder, and nothing but a regular file (or nothing) is at `output`. Throws
// RecorderError "file-failed" saying why not; never waits on what it finds (a FIFO, say). Removes the
// hidden files that killed recorders left in the folder.
void prepare(const std::filesystem::path& output);

// Whether `path` names the file open as `descriptor`: not a link to it, nor anything put there since.
bool names(const std::filesystem::path& path, int descriptor);

// Throws RecorderError "file-failed" when another recording holds the file at `output`: the refusal comes
// before anything is made. moveIntoPlace decides for good.
void checkFree(const std::filesystem::path& output);

// A fresh name in the destination's folder, hidden and short whatever the destination's length, with the
// destination's extension (which decides the container).
std::filesystem::path hiddenBeside(const std::filesystem::path& output);

// Renames the file created, and locked, at `hidden` to `output`: where nothing is, only if nothing took the
// name meanwhile; in place of a regular file, only once that file is held, so that no other recording can
// take it meanwhile, and never in place of one that a recording holds. `replacingOwn`: what is at `output` is
// this recording's own earlier file, which it holds already. Throws RecorderError "file-failed", having
// removed `hidden`.
void moveIntoPlace(const std::filesystem::path& hidden, const std::filesystem::path& output, bool replacingOwn);

}  // namespace OutputPlace
