#include "descriptor_io.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform::simulated::media {
namespace {

// A recording's fragments go through it as soon as each is finished, and the rewrite streams through it:
// it never needs to hold more than a few packets.
constexpr int bufferSize = 4096;

// Names are drawn at random; a clash with a file planted under one only costs another draw.
constexpr int nameDraws = 16;

std::string systemText(int cause) {
    return std::generic_category().message(cause);
}

[[noreturn]] void fail(const std::string& what, int cause) {
    throw std::runtime_error(what + " (" + systemText(cause) + ")");
}

// An existing file keeps its mode through O_CREAT, and a new one gets what the umask leaves: either way a
// recording must end up readable by its owner alone. 0, or the cause of the failure.
int makeOwnerOnly(int descriptor) {
    return fchmod(descriptor, 0600) == 0 ? 0 : errno;
}

std::filesystem::path hiddenNameBeside(const std::filesystem::path& target, std::mt19937_64& draw) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(draw()));
    return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".tmp");
}

Descriptor createHiddenBeside(const std::filesystem::path& target, std::filesystem::path& created) {
    std::mt19937_64 draw(std::random_device{}());
    for (int attempt = 1;; ++attempt) {
        created = hiddenNameBeside(target, draw);
        const int descriptor = open(created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const int cause = descriptor < 0 ? errno : makeOwnerOnly(descriptor);
        if (cause == 0) return Descriptor(descriptor);
        if (descriptor >= 0) {
            close(descriptor);
            unlink(created.c_str());
        }
        if (cause != EEXIST || attempt == nameDraws)
            fail("No se puede crear un archivo junto a " + target.string(), cause);
    }
}

}  // namespace

Descriptor::~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
}

Descriptor createOwnerOnly(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const int cause = errno;
        fail("El archivo " + path.string() + " " + (cause == ELOOP ? "es un enlace simbólico" : "no se puede crear"),
             cause);
    }
    if (const int cause = makeOwnerOnly(descriptor); cause != 0) {
        close(descriptor);
        fail("No se pueden ajustar los permisos de " + path.string(), cause);
    }
    return Descriptor(descriptor);
}

ReplacementFile::ReplacementFile(std::filesystem::path target)
    : target_(std::move(target)), descriptor_(createHiddenBeside(target_, path_)) {}

ReplacementFile::~ReplacementFile() {
    if (!replaced_) unlink(path_.c_str());
}

void ReplacementFile::replaceTarget() {
    // Without it a power cut soon after the rename could leave an empty file where the recording was.
    if (fsync(descriptor_.get()) != 0) {
        const int cause = errno;
        fail("No se puede guardar " + path_.string(), cause);
    }
    if (rename(path_.c_str(), target_.c_str()) != 0) {
        const int cause = errno;
        fail("No se puede reemplazar " + target_.string(), cause);
    }
    replaced_ = true;
}

DescriptorIo::DescriptorIo(int descriptor, Access access) : descriptor_(descriptor) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    const bool writing = access == Access::write;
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
    int written = 0;
    while (written < size) {
        const auto result =
            pwrite(io.descriptor_, bytes + written, static_cast<std::size_t>(size - written), io.position_);
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) return AVERROR(errno);
        written += static_cast<int>(result);
        io.position_ += result;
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
    std::int64_t position = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            position = offset;
            break;
        case SEEK_CUR:
            position = io.position_ + offset;
            break;
        case SEEK_END:
            position = status.st_size + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    if (position < 0) return AVERROR(EINVAL);
    io.position_ = position;
    return position;
}

}  // namespace platform::simulated::media
