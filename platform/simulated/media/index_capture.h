#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct AVIOContext;

namespace platform::simulated::media {

// Where a muxer writes a plain file whose packets are on the disk already, in another file: every byte it
// writes is only counted, so that what it records of their places is where they would be, and what it writes
// from a chosen moment on (its index, at the end) is kept.
class IndexCapture {
public:
    IndexCapture();
    ~IndexCapture();
    IndexCapture(const IndexCapture&) = delete;
    IndexCapture& operator=(const IndexCapture&) = delete;

    AVIOContext* context() const { return context_; }

    // What the muxer writes from now on is kept.
    void keepFromHere();

    // What was kept, once the muxer is done.
    std::vector<std::uint8_t> kept();

private:
    static int write(void* opaque, std::uint8_t* bytes, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    std::int64_t position_ = 0;
    std::int64_t end_ = 0;
    std::optional<std::int64_t> keptFrom_;
    std::vector<std::uint8_t> kept_;
    AVIOContext* context_ = nullptr;
};

}  // namespace platform::simulated::media
