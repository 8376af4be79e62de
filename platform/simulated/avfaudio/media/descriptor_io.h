#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>

struct AVIOContext;

namespace platform::simulated::media {

// A descriptor, closed with the object.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Files are opened here rather than by FFmpeg so that they are owner-only from their first instant and a
// symbolic link planted in their place is refused.

// `path` created, or emptied when it exists, for writing and reading back. Throws std::runtime_error
// describing why it cannot be.
Descriptor createOwnerOnly(const std::filesystem::path& path);

// A new owner-only file in the folder of `target`, under a hidden name that no file had, which either takes
// the place of `target` in one step or is removed again.
class ReplacementFile {
public:
    // Throws std::runtime_error when no such file can be created.
    explicit ReplacementFile(std::filesystem::path target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int descriptor() const { return descriptor_.get(); }

    // Renames it over `target`, whatever is there: a symbolic link is replaced, not followed. Throws
    // std::runtime_error, leaving `target` as it was.
    void replaceTarget();

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    Descriptor descriptor_;
    bool replaced_ = false;
};

// FFmpeg's access to a descriptor the caller keeps open. Each context has a position of its own, so that a
// file written through one can be read back through another.
class DescriptorIo {
public:
    enum class Access { read, write };

    DescriptorIo(int descriptor, Access access);
    // Writes out what is still buffered.
    ~DescriptorIo();
    DescriptorIo(const DescriptorIo&) = delete;
    DescriptorIo& operator=(const DescriptorIo&) = delete;

    AVIOContext* context() const { return context_; }

private:
    static int read(void* opaque, std::uint8_t* bytes, int size);
    static int write(void* opaque, std::uint8_t* bytes, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    int descriptor_;
    std::int64_t position_ = 0;
    AVIOContext* context_ = nullptr;
};

}  // namespace platform::simulated::media
