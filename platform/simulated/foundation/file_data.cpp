#include <platform/foundation.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::foundation {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Closes the descriptor it was given when it goes.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(descriptor_); }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Reads to the end rather than to the size seen at the start, so a file that grows or shrinks meanwhile
// still comes out as one run of bytes that the file held.
std::variant<Data, std::error_code> readToEnd(int descriptor, std::size_t expectedSize) {
    Data data;
    data.resize(expectedSize + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == data.size()) data.resize(data.size() * 2);
        const auto got = read(descriptor, data.data() + filled, data.size() - filled);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        filled += static_cast<std::size_t>(got);
    }
    data.resize(filled);
    return data;
}

}  // namespace

// Opened without blocking, so that a FIFO with no writer cannot hold the caller; only regular files are
// then read.
std::variant<Data, std::error_code> dataWithContentsOfFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return lastError();
    const OpenFile file(descriptor);
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return lastError();
    if (!S_ISREG(status.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    return readToEnd(descriptor, static_cast<std::size_t>(status.st_size));
}

}  // namespace platform::foundation
