#pragma once

#include <filesystem>
#include <string>

#include "descriptor.h"

namespace platform::simulated::media {

// Where an open file is now: its folder, held open, and its name there. A file may be renamed, or its folder
// moved, while it is open; the place is found from the descriptor, not from the name it was opened under.
class FilePlace {
public:
    // Throws std::runtime_error when the file has no name left (it was deleted) or its folder cannot be opened.
    static FilePlace of(int descriptor);

    int folder() const { return folder_.get(); }
    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }

    // Whether the name still names the file open as `descriptor`, and not anything put there since.
    bool holds(int descriptor) const;

private:
    FilePlace(Descriptor folder, std::filesystem::path path);

    Descriptor folder_;
    std::filesystem::path path_;
    std::string name_;
};

}  // namespace platform::simulated::media
