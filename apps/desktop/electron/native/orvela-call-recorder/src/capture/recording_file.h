#pragma once

// The file a recording writes, known by its descriptor rather than by its name: while it is recorded it may be
// renamed, its folder moved, or its name given to something else (another file, a link), and what it is and
// where it is are still told truthfully. The recorder creates it under a hidden name, has the audio file API
// write into it there (which writes into the file it finds, not a new one), and renames it into place. The
// descriptor also carries the recording's claim on its destination (OutputPlace): a lock that lasts while the
// object does, and not beyond the process.

#include <cstdint>
#include <filesystem>
#include <optional>

class RecordingFile {
public:
    // Creates a new, empty, owner-only file at `hidden`, where nothing may be, and locks it. Throws
    // RecorderError "file-failed".
    explicit RecordingFile(std::filesystem::path hidden);
    RecordingFile(RecordingFile&& other) noexcept;
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;
    RecordingFile& operator=(RecordingFile&&) = delete;

    // Where it was last put.
    const std::filesystem::path& path() const { return path_; }

    // Renames it to `output` (OutputPlace::moveIntoPlace); `replacing` is the recording's earlier file, if any,
    // which it may replace there. Throws RecorderError "file-failed", having removed it.
    void moveTo(const std::filesystem::path& output, const RecordingFile* replacing);

    // Where it is now: where it was last put while that still holds it, else wherever the system finds it;
    // none once it has no name left (deleted, or moved to another disk, which copies it).
    std::optional<std::filesystem::path> location() const;

    // Its size now, in bytes, wherever it is.
    std::int64_t size() const;

    // Deletes it wherever it is now, and only it.
    void remove() const;

private:
    int descriptor_;
    std::filesystem::path path_;
};
