#include "descriptor_io.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>

#include "av_support.h"

namespace platform::simulated::media {
namespace {

// A recording's fragments go through it as soon as each is finished, and the rewrite streams through it:
// it never needs to hold more than a few packets.
constexpr int bufferSize = 4096;

}  // namespace

DescriptorIo::DescriptorIo(int descriptor) : DescriptorIo(descriptor, nullptr) {}

DescriptorIo::DescriptorIo(int descriptor, WriteBudget& budget) : DescriptorIo(descriptor, &budget) {}

DescriptorIo::DescriptorIo(int descriptor, WriteBudget* budget) : descriptor_(descriptor), budget_(budget) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    const bool writing = budget != nullptr;
    if (buffer)
        context_ = avio_alloc_context(buffer, bufferSize, writing ? 1 : 0, this, writing ? nullptr : read,
                                      writing ? write : nullptr, seek);
    if (!context_) {
        av_free(buffer);
        throw std::bad_alloc();
    }
}

DescriptorIo::~DescriptorIo() {
    if (context_->write_flag) avio_flush(context_);
    // FFmpeg may have replaced the buffer it was given, so the one it holds now is the one to free.
    av_freep(&context_->buffer);
    avio_context_free(&context_);
}

int DescriptorIo::failure() const {
    return context_->error;
}

void DescriptorIo::restartAt(std::int64_t end) {
    // FFmpeg keeps no copy of what failed: its buffer is empty again, its position past the lost bytes.
    context_->error = 0;
    const auto moved = avio_seek(context_, end, SEEK_SET);
    if (moved != end) throw std::runtime_error("No se puede volver al final del último fragmento completo");
}

int DescriptorIo::read(void* opaque, std::uint8_t* bytes, int size) {
    auto& io = *static_cast<DescriptorIo*>(opaque);
    while (true) {
        const auto result = pread(io.descriptor_, bytes, static_cast<std::size_t>(size), io.position_);
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) return AVERROR(errno);
        if (result == 0) return AVERROR_EOF;
        io.position_ += result;
        return static_cast<int>(result);
    }
}

int DescriptorIo::write(void* opaque, std::uint8_t* bytes, int size) {
    auto& io = *static_cast<DescriptorIo*>(opaque);
    if (!io.budget_->allows(size)) return AVERROR(ENOSPC);
    int written = 0;
    while (written < size) {
        const auto result =
            pwrite(io.descriptor_, bytes + written, static_cast<std::size_t>(size - written), io.position_);
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) return AVERROR(errno);
        written += static_cast<int>(result);
        io.position_ += result;
        io.budget_->spend(result);
    }
    return written;
}

std::int64_t DescriptorIo::seek(void* opaque, std::int64_t offset, int whence) {
    auto& io = *static_cast<DescriptorIo*>(opaque);
    struct stat status {};
    if ((whence & AVSEEK_SIZE) || (whence & ~AVSEEK_FORCE) == SEEK_END) {
        if (fstat(io.descriptor_, &status) != 0) return AVERROR(errno);
        if (whence & AVSEEK_SIZE) return status.st_size;
    }
    const auto target = seekTarget(offset, whence, io.position_, status.st_size);
    if (target >= 0) io.position_ = target;
    return target;
}

}  // namespace platform::simulated::media
