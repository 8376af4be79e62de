#include "index_capture.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>
#include <new>

#include "av_support.h"

namespace platform::simulated::media {
namespace {

constexpr int bufferSize = 4096;

}  // namespace

IndexCapture::IndexCapture() {
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    if (buffer) context_ = avio_alloc_context(buffer, bufferSize, 1, this, nullptr, write, seek);
    if (!context_) {
        av_free(buffer);
        throw std::bad_alloc();
    }
}

IndexCapture::~IndexCapture() {
    av_freep(&context_->buffer);
    avio_context_free(&context_);
}

void IndexCapture::keepFromHere() {
    avio_flush(context_);
    keptFrom_ = position_;
}

std::vector<std::uint8_t> IndexCapture::kept() {
    avio_flush(context_);
    return kept_;
}

int IndexCapture::write(void* opaque, std::uint8_t* bytes, int size) {
    auto& capture = *static_cast<IndexCapture*>(opaque);
    const auto start = capture.position_;
    capture.position_ += size;
    capture.end_ = std::max(capture.end_, capture.position_);
    if (!capture.keptFrom_ || start < *capture.keptFrom_) return size;
    const auto at = static_cast<std::size_t>(start - *capture.keptFrom_);
    if (capture.kept_.size() < at + static_cast<std::size_t>(size))
        capture.kept_.resize(at + static_cast<std::size_t>(size));
    std::memcpy(capture.kept_.data() + at, bytes, static_cast<std::size_t>(size));
    return size;
}

std::int64_t IndexCapture::seek(void* opaque, std::int64_t offset, int whence) {
    auto& capture = *static_cast<IndexCapture*>(opaque);
    if (whence & AVSEEK_SIZE) return capture.end_;
    const auto target = seekTarget(offset, whence, capture.position_, capture.end_);
    if (target >= 0) capture.position_ = target;
    return target;
}

}  // namespace platform::simulated::media
