#include "av_support.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <utility>

#include "system_failure.h"

namespace platform::simulated::media {
namespace {

thread_local std::string lastMessage;

void keepLastError(void* context, int level, const char* format, va_list arguments) {
    if (level > AV_LOG_ERROR) return;
    char line[512];
    int printPrefix = 0;
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    lastMessage = line;
    while (!lastMessage.empty() && (lastMessage.back() == '\n' || lastMessage.back() == '.')) lastMessage.pop_back();
}

}  // namespace

std::string errorText(int code) {
    // FFmpeg's own codes lie far below those of the system, which are told as the system's failures are.
    constexpr int largestSystemCode = 4095;
    if (code < 0 && code >= -largestSystemCode) return causeText(AVUNERROR(code));
    char text[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(code, text, sizeof text);
    return text;
}

void captureMessages() {
    av_log_set_callback(keepLastError);
}

int check(int code, const std::string& what) {
    const std::string message = std::exchange(lastMessage, {});
    if (code >= 0) return code;
    throw std::runtime_error(what + ": " + errorText(code) + (message.empty() ? "" : " (" + message + ")"));
}

bool isWholeRate(double sampleRate) {
    return sampleRate >= 1 && sampleRate <= 1e7 && std::floor(sampleRate) == sampleRate;
}

std::string rateText(double sampleRate) {
    char text[64];
    std::snprintf(text, sizeof text, "%g Hz", sampleRate);
    return text;
}

Frame makeFrame() {
    Frame frame(av_frame_alloc());
    if (!frame) throw std::bad_alloc();
    return frame;
}

Packet makePacket() {
    Packet packet(av_packet_alloc());
    if (!packet) throw std::bad_alloc();
    return packet;
}

std::int64_t seekTarget(std::int64_t offset, int whence, std::int64_t position, std::int64_t size) {
    std::int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = position + offset;
            break;
        case SEEK_END:
            target = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    return target < 0 ? AVERROR(EINVAL) : target;
}

}  // namespace platform::simulated::media
