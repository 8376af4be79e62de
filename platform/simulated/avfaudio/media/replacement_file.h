#pragma once

#include <string>

#include "descriptor.h"
#include "file_place.h"

namespace platform::simulated::media {

// A new owner-only file in a place's folder, which either takes the place's name in one step or leaves nothing
// behind. Where the file system allows it, the file has no name until then, so that a process killed while it
// is written leaves no trace; elsewhere it has a short hidden name that no file had, removed again when it does
// not take the place.
class ReplacementFile {
public:
    // Throws std::runtime_error when no such file can be created.
    explicit ReplacementFile(const FilePlace& place);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int descriptor() const { return file_.get(); }

    // Saves it to the disk and renames it over the place's name, provided that the name still holds the file
    // open as `original`: whatever was put there meanwhile is kept. Throws std::runtime_error, leaving the
    // place's name as it was unless the rename itself was done.
    void replace(int original);

private:
    void giveHiddenName();
    void removeHiddenName() const;

    const FilePlace& place_;
    std::string hiddenName_;  // empty while the file has no name
    Descriptor file_;
    bool replaced_ = false;
};

}  // namespace platform::simulated::media
