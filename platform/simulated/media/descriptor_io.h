#pragma once

#include <cstdint>

#include "write_budget.h"

struct AVIOContext;

namespace platform::simulated::media {

// FFmpeg's access to a descriptor the caller keeps open. Each context has a position of its own, so that a
// file written through one can be read back through another.
class DescriptorIo {
public:
    // For reading.
    explicit DescriptorIo(int descriptor);
    // For writing, as far as `budget` allows.
    DescriptorIo(int descriptor, WriteBudget& budget);
    // Writes out what is still buffered.
    ~DescriptorIo();
    DescriptorIo(const DescriptorIo&) = delete;
    DescriptorIo& operator=(const DescriptorIo&) = delete;

    AVIOContext* context() const { return context_; }

    // Where the next byte goes: the end of what has been written, once the context is flushed.
    std::int64_t position() const { return position_; }

    // FFmpeg's code for the first write that failed (it ignores every write after it), or 0.
    int failure() const;

    // Forgets a failed write and everything after it: writing goes on at `end`. Throws std::runtime_error when
    // the context cannot be moved there.
    void restartAt(std::int64_t end);

private:
    DescriptorIo(int descriptor, WriteBudget* budget);

    static int read(void* opaque, std::uint8_t* bytes, int size);
    static int write(void* opaque, std::uint8_t* bytes, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    int descriptor_;
    WriteBudget* budget_;
    std::int64_t position_ = 0;
    AVIOContext* context_ = nullptr;
};

}  // namespace platform::simulated::media
