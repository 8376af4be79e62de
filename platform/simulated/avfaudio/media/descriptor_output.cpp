#include "descriptor_output.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform::simulated::media {
namespace {

// Finished fragments are flushed through it at once, so it need not hold more than a few packets.
constexpr int bufferSize = 4096;

std::string systemText(int cause) {
    return std::generic_category().message(cause);
}

int openOwnerOnly(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const int cause = errno;
        const std::string reason = cause == ELOOP ? "es un enlace simbólico" : "no se puede crear";
        throw std::runtime_error("El archivo " + path.string() + " " + reason + " (" + systemText(cause) + ")");
    }
    // An existing file keeps its mode through O_CREAT; it must not stay readable by others.
    if (fchmod(descriptor, 0600) != 0) {
        const int cause = errno;
        close(descriptor);
        throw std::runtime_error("No se pueden ajustar los permisos de " + path.string() + " (" + systemText(cause) +
                                 ")");
    }
    return descriptor;
}

int writeAll(void* opaque, std::uint8_t* bytes, int size) {
    const int descriptor = *static_cast<int*>(opaque);
    int written = 0;
    while (written < size) {
        const auto result = ::write(descriptor, bytes + written, static_cast<std::size_t>(size - written));
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) return AVERROR(errno);
        written += static_cast<int>(result);
    }
    return written;
}

std::int64_t seekTo(void* opaque, std::int64_t offset, int whence) {
    const int descriptor = *static_cast<int*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat status {};
        return fstat(descriptor, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    const auto position = lseek(descriptor, offset, whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : position;
}

}  // namespace

DescriptorOutput::DescriptorOutput(const std::filesystem::path& path) : descriptor_(openOwnerOnly(path)) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    if (buffer) context_ = avio_alloc_context(buffer, bufferSize, 1, &descriptor_, nullptr, writeAll, seekTo);
    if (!context_) {
        av_free(buffer);
        close(descriptor_);
        throw std::bad_alloc();
    }
}

DescriptorOutput::~DescriptorOutput() {
    avio_flush(context_);
    // FFmpeg may have replaced the buffer it was given, so the one it holds now is the one to free.
    av_freep(&context_->buffer);
    avio_context_free(&context_);
    close(descriptor_);
}

}  // namespace platform::simulated::media
